/*
 * Drives the camera with scripted touches and wheel turns in a running game and checks zoom,
 * dragging and focus. Input is queued on the scripted backend and takes effect when frames run, so
 * a test alternates between the two. Zoom and drag are read from the controller and its anchor,
 * while focus is followed through the camera rig's state and blend time.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraRig.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraTransitionManager.h"
#include "game/camera/FocusCameraManager.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using testing_support::GameHarness;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene's input takes ownership of the scripted backend; touch is a borrowed pointer,
        // usable as long as game lives. The screen is 1080 by 1920, which the pixel distances in
        // the tests rely on.
        touch = &game.scene().input().SetBackend(
            std::make_unique<engine::ScriptedInput>(engine::Vec2(1080, 1920)));
        touch->SetTouchSupported(true);
        game.RunFor(0.5);
    }
    CameraController& Controller() { return *CameraController::Instance; }

    GameHarness game;
    engine::ScriptedInput* touch = nullptr;
};

TEST_F(CameraTest, APinchZoomsFromItsSecondFrameAndStaysInBounds) {
    const float start = Controller().zoom();
    touch->TouchDown(0, {400, 900});
    touch->TouchDown(1, {600, 900});
    game.RunFrames(1);
    EXPECT_EQ(Controller().zoom(), start);  // the first two-finger frame only records
    // The fingers go from 200 to 300 pixels apart, and the change of 100 is what gets multiplied
    // by the touch speed.
    touch->TouchMove(1, {700, 900});
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(Controller().zoom(), start + 100 * CameraController::ZoomSpeedTouch);
    // A gap of 4600 pixels asks for far more zoom than allowed and must stop at the upper bound;
    // the 1 pixel gap below must stop at the lower one.
    touch->TouchMove(1, {5000, 900});
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(Controller().zoom(), Controller().ZoomBounds.y);
    touch->TouchMove(1, {401, 900});
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(Controller().zoom(), Controller().ZoomBounds.x);
}

TEST_F(CameraTest, AWheelNotchIsASmallZoomStep) {
    touch->SetTouchSupported(false);
    const float start = Controller().zoom();
    const float range = Controller().ZoomBounds.y - Controller().ZoomBounds.x;
    touch->Scroll({0.0f, 1.0f});
    game.RunFrames(1);
    const float step = Controller().zoom() - start;
    EXPECT_GT(step, 0.0f) << "scrolling away from the player raises the zoom, as spreading two fingers does";
    EXPECT_LE(step, range / 20.0f) << "a notch is one of many steps across the zoom's range";
    touch->Scroll({0.0f, -3.0f});
    game.RunFrames(1);
    // One notch up and three down leave start + step - 3 * step, which is start - 2 * step. This
    // holds only if notches add up evenly and the lower bound is not reached.
    EXPECT_NEAR(Controller().zoom(), start - 2.0f * step, 1e-4f);
}

TEST_F(CameraTest, DraggingTheMapKeepsTheAnchorInsideTheFire) {
    engine::Transform& anchor = Controller().transform();
    touch->TouchDown(0, {1000, 960});
    game.RunFrames(1);
    touch->TouchMove(0, {980, 960});  // past the drag threshold: the drag begins here
    game.RunFrames(1);
    EXPECT_TRUE(Controller().isDragging());
    touch->TouchMove(0, {872, 960});  // a tenth of the screen to the left: the anchor goes 2 right
    game.RunFrames(1);
    // The move is measured from 980, where the drag began, not from the touch at 1000: 980 - 872
    // is 108 pixels, a tenth of 1080.
    EXPECT_NEAR(anchor.position().x, 2.0f, 1e-3f);
    // Eight more moves cover 800 pixels, worth almost 15 units at the same rate. Added to the 2 so
    // far, that would carry the anchor well past 12, so the limit has to hold it.
    for (float x = 772; x > 0; x -= 100) {
        touch->TouchMove(0, {x, 960});
        game.RunFrames(1);
    }
    // Fire level 0 lights the first ring: radius 12 around the fireplace at the origin.
    EXPECT_NEAR(anchor.position().x, 12.0f, 1e-3f);
    EXPECT_NEAR(anchor.position().z, 0.0f, 1e-3f);
    touch->TouchUp(0);
    game.RunFrames(2);
    EXPECT_FALSE(Controller().isDragging());
}

TEST_F(CameraTest, FocusGoesThereCallsBackHoldsAndReturns) {
    engine::CameraRig& rig = *game.scene().mainCamera()->GetComponent<engine::CameraRig>();
    const double defaultBlend = rig.defaultBlendTime;
    engine::GameObject& target = game.scene().CreateGameObject("Target");
    target.transform().SetPosition({5, 0, 5});
    int arrived = 0;
    // The blend takes 0.7 s and the hold 1.4 s. The callback is due at 0.7 s, between the checks
    // at 0.65 and 0.75. The return starts at about 2.1 s, before the check at 2.15, and its blend
    // ends at about 2.8 s, before the last check at 2.9.
    FocusCameraManager::Instance->ZoomFocusAction(target.transform(), 1.4f, [&] { ++arrived; });
    EXPECT_EQ(rig.currentState(), "Focus");
    EXPECT_DOUBLE_EQ(rig.defaultBlendTime, 0.7);
    game.RunFor(0.65);
    EXPECT_EQ(arrived, 0);
    game.RunFor(0.1);
    EXPECT_EQ(arrived, 1);
    game.RunFor(1.4);
    EXPECT_EQ(rig.currentState(), "Game");
    game.RunFor(0.75);
    // The focus sets its own blend time on the rig, so the old one must be put back once the
    // return blend is over.
    EXPECT_DOUBLE_EQ(rig.defaultBlendTime, defaultBlend);
}

}  // namespace
}  // namespace game
