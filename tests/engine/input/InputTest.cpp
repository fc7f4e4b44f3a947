/*
 * Tests of the input front end, driven by a scripted backend in place of real devices. Each test
 * queues events on the script, then runs a frame, and only then reads the input: queued events
 * have no visible effect until BeginFrame takes them up. Edge states such as pressed, released,
 * wheel motion and deltas last one frame, while held states last until the matching up event. The
 * tests also pin down how the queue is split over frames when a press and its release arrive
 * together, or when the script asks for a break.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void Frame() { input.BeginFrame(); }
    Input input;
    // The input owns the backend and this reference only borrows it. It must stay declared after
    // input, since members are initialised in declaration order and this initialiser calls into
    // input.
    ScriptedInput& script = input.SetBackend(std::make_unique<ScriptedInput>());
};

TEST_F(InputTest, ScriptedTouchGoesThroughItsPhasesFrameByFrame) {
    struct Step {
        std::function<void(ScriptedInput&)> script;
        std::optional<TouchPhase> phase;  ///< none: the touch is gone
        Vec2 delta;
    };
    // Each step queues its events, runs one frame, then compares the touch with the expected phase
    // and delta. The steps share one input, so their order matters: each continues from the state
    // the last one left.
    const std::vector<Step> steps = {
        {[](ScriptedInput& s) {
             s.TouchDown(3, {10, 20});
         },
         TouchPhase::Began,
         {0, 0}},
        {[](ScriptedInput&) {}, TouchPhase::Stationary, {0, 0}},
        {[](ScriptedInput& s) {
             // The delta is the new position minus the last one: 15 - 10 = 5 and 18 - 20 = -2.
             s.TouchMove(3, {15, 18});
         },
         TouchPhase::Moved,
         {5, -2}},
        {[](ScriptedInput& s) {
             s.TouchMove(3, {15, 18});
         },
         TouchPhase::Stationary,
         {0, 0}},  // no real move
        {[](ScriptedInput& s) { s.TouchUp(3); }, TouchPhase::Ended, {0, 0}},
        {[](ScriptedInput&) {}, std::nullopt, {0, 0}},
        {[](ScriptedInput& s) {
             // The id is used again after a frame without the touch. The delta of zero shows that
             // the new touch doesn't measure from where the old one ended, at {15, 18}.
             s.TouchDown(3, {1, 1});
         },
         TouchPhase::Began,
         {0, 0}},
        {[](ScriptedInput& s) { s.TouchCancel(3); }, TouchPhase::Canceled, {0, 0}},
        {[](ScriptedInput&) {}, std::nullopt, {0, 0}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].script(script);
        Frame();
        const Touch* touch = input.FindTouch(3);
        // An assertion rather than an expectation, since later steps build on this one and would
        // only repeat the failure.
        ASSERT_EQ(touch != nullptr, steps[i].phase.has_value()) << "frame " << i;
        if (!touch)
            continue;
        EXPECT_EQ(touch->phase, *steps[i].phase) << "frame " << i;
        EXPECT_EQ(touch->delta, steps[i].delta) << "frame " << i;
    }
}

TEST_F(InputTest, APressAndReleaseQueuedTogetherLandOnTwoFrames) {
    struct Case {
        const char* what;
        std::function<void(ScriptedInput&)> downAndUp;
        std::function<bool(const Input&)> wentDown;
        std::function<bool(const Input&)> wentUp;
    };
    const std::vector<Case> cases = {
        {"mouse",
         [](ScriptedInput& s) {
             s.Press({5, 5});
             s.Release();
         },
         [](const Input& in) { return in.ButtonPressed(MouseButton::Left); },
         [](const Input& in) { return in.ButtonReleased(MouseButton::Left); }},
        {"key",
         [](ScriptedInput& s) {
             s.KeyDown(Key::Space);
             s.KeyUp(Key::Space);
         },
         [](const Input& in) { return in.KeyPressed(Key::Space); },
         [](const Input& in) { return in.KeyReleased(Key::Space); }},
        {"touch",
         [](ScriptedInput& s) {
             s.TouchDown(0, {5, 5});
             s.TouchUp(0);
         },
         [](const Input& in) { return in.touchCount() == 1 && in.touches()[0].phase == TouchPhase::Began; },
         [](const Input& in) { return in.touchCount() == 1 && in.touches()[0].phase == TouchPhase::Ended; }},
    };
    for (const Case& c : cases) {
        // Both events are queued before a single frame runs. The down edge must show alone on the
        // first frame and the up edge alone on the second; otherwise a quick tap would be lost to
        // code that polls once a frame.
        c.downAndUp(script);
        Frame();
        EXPECT_TRUE(c.wentDown(input)) << c.what;
        EXPECT_FALSE(c.wentUp(input)) << c.what;
        Frame();
        EXPECT_FALSE(c.wentDown(input)) << c.what;
        EXPECT_TRUE(c.wentUp(input)) << c.what;
        // One more frame lets the release edge and the ended touch pass, so the next case starts
        // from rest.
        Frame();
    }
}

TEST_F(InputTest, AnEventWaitingForTheNextFrameHoldsBackTheOnesAfterIt) {
    script.Press({5, 5});
    script.Release();
    script.KeyDown(Key::A);
    Frame();
    EXPECT_FALSE(input.KeyHeld(Key::A));  // it came after the release, so it follows it
    Frame();
    EXPECT_TRUE(input.ButtonReleased(MouseButton::Left));
    EXPECT_TRUE(input.KeyPressed(Key::A));
}

TEST_F(InputTest, ButtonsKeysAndWheelKeepTheirFrameMeaning) {
    script.Press({0, 0}, MouseButton::Right);
    script.KeyDown(Key::KeypadPlus);
    script.Scroll({0, 2});
    script.Resize({640, 480});
    Frame();
    EXPECT_TRUE(input.ButtonPressed(MouseButton::Right));
    EXPECT_TRUE(input.KeyPressed(Key::KeypadPlus));
    EXPECT_EQ(input.wheelDelta(), Vec2(0, 2));
    EXPECT_EQ(input.screenSize(), Vec2(640, 480));

    // No KeyUp came in between, so this second down must leave the key held without a new pressed
    // edge.
    script.KeyDown(Key::KeypadPlus);  // auto-repeat while held
    Frame();
    EXPECT_TRUE(input.ButtonHeld(MouseButton::Right));
    EXPECT_FALSE(input.ButtonPressed(MouseButton::Right));
    EXPECT_TRUE(input.KeyHeld(Key::KeypadPlus));
    EXPECT_FALSE(input.KeyPressed(Key::KeypadPlus));
    EXPECT_EQ(input.wheelDelta(), Vec2(0, 0));

    script.KeyUp(Key::KeypadPlus);
    Frame();
    EXPECT_TRUE(input.KeyReleased(Key::KeypadPlus));
    EXPECT_FALSE(input.KeyHeld(Key::KeypadPlus));
}

TEST_F(InputTest, PointersListTouchesInOrderThenTheMouse) {
    script.TouchDown(5, {50, 50});
    script.TouchDown(2, {20, 20});
    Frame();
    EXPECT_FALSE(input.mousePresent());  // a phone: no mouse pointer hovering at the origin
    ASSERT_EQ(input.pointers().size(), 2u);
    // Touch 5 went down before touch 2, so the order is that of arrival and not of the ids.
    EXPECT_EQ(input.primaryPointer()->id, 5);
    EXPECT_TRUE(input.pointers()[1].touch && input.pointers()[1].pressed);

    script.MoveTo({300, 300});
    script.Press({300, 300}, MouseButton::Right);  // only the left button presses the pointer
    script.TouchUp(5);
    Frame();
    ASSERT_EQ(input.pointers().size(), 3u);
    // A lifted touch keeps its place in the list for the frame of its release, so there are three
    // pointers here: touch 5, touch 2 and the mouse.
    EXPECT_TRUE(input.pointers()[0].released);
    const Pointer* mouse = input.FindPointer(Pointer::kMouseId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->position, Vec2(300, 300));
    EXPECT_FALSE(mouse->down);

    script.TouchUp(2);
    // The first frame still lists touch 2 as released; the second drops it and leaves the mouse
    // alone.
    Frame();
    Frame();
    ASSERT_EQ(input.pointers().size(), 1u);
    EXPECT_EQ(input.primaryPointer()->id, Pointer::kMouseId);
}

TEST_F(InputTest, NextFrameSpreadsAScriptedGestureOverFrames) {
    script.Press({0, 0});
    script.NextFrame();
    // Two moves within one frame add up: from 0 through 30 to 40 gives a single delta of 40.
    script.MoveTo({30, 0});
    script.MoveTo({40, 0});
    script.NextFrame();
    // A second break with nothing queued since the first makes a frame without events, the third
    // row below.
    script.NextFrame();
    script.MoveTo({40, 25});
    script.Release();

    struct Expected {
        bool pressed, down, released;
        Vec2 delta;
    };
    // The fourth row has the last move and the release on the same frame, so a pointer reports its
    // final motion even as it lets go. The fifth runs on an exhausted script and shows that the
    // edges clear.
    const std::vector<Expected> frames = {
        {true, true, false, {0, 0}},   {false, true, false, {40, 0}}, {false, true, false, {0, 0}},
        {false, false, true, {0, 25}}, {false, false, false, {0, 0}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Frame();
        const Pointer& pointer = *input.FindPointer(Pointer::kMouseId);
        EXPECT_EQ(pointer.pressed, frames[i].pressed) << "frame " << i;
        EXPECT_EQ(pointer.down, frames[i].down) << "frame " << i;
        EXPECT_EQ(pointer.released, frames[i].released) << "frame " << i;
        EXPECT_EQ(pointer.delta, frames[i].delta) << "frame " << i;
    }
    EXPECT_TRUE(script.idle());
}

}  // namespace
}  // namespace engine
