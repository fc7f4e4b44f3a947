// Taps on the game view: how long a press may last, which objects hear the tap message.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/SendMessage.h"
#include "game/camera/CameraInputLayerMaskSetter.h"
#include "game/core/EventMessenger.h"

namespace game {
namespace {

// Layer numbers, turned into masks with LayerBit where a mask is needed. The ground layer is in
// neither of the messenger's masks.
constexpr int kGround = 0;
constexpr int kClickable = 9;
constexpr int kCollectible = 10;
const engine::Vec2 kScreen{1080.0f, 1920.0f};
const engine::Vec2 kCentre = kScreen * 0.5f;

// Stands on a target next to its collider and counts the tap messages that reach it.
class TapCounter : public engine::Component, public engine::PointerTapHandler {
public:
    void OnPointerTap() override { ++taps; }
    int taps = 0;
};

class EventMessengerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene& scene = engine.scene();
        input = &scene.input().SetBackend(std::make_unique<engine::ScriptedInput>(kScreen));
        // Looks along +Z at the origin: the screen's centre ray runs down the z axis.
        engine::GameObject& eye = scene.CreateGameObject("Camera");
        eye.transform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, -10.0f));
        // The viewport matches the scripted screen, so a press at kCentre becomes the ray along
        // the z axis on which the targets are placed.
        eye.AddComponent<engine::Camera>().viewport = kScreen;
        messenger = &scene.CreateGameObject("EventMessenger").AddComponent<EventMessenger>();
        messenger->clickableLayer = engine::LayerBit(kClickable);
        messenger->collectibleLayer = engine::LayerBit(kCollectible);
        // Gives the messenger a first frame before a test starts pressing.
        runner.RunFrames(1);
    }

    TapCounter& Target(int layer, engine::Vec3 position) {
        engine::GameObject& object = engine.scene().CreateGameObject("Target");
        object.SetLayer(layer);
        object.transform().SetLocalPosition(position);
        // With radius 1, a target is hit by the centre ray when its x and y are 0 and missed when
        // it stands 5 to the side.
        object.AddComponent<engine::SphereCollider>(1.0f);
        return object.AddComponent<TapCounter>();
    }

    // Presses the centre of the screen and lets go `frames` frames of 0.01 s later.
    void Press(int frames) {
        input->Press(kCentre);
        // NextFrame moves ahead in the script, not in the engine. The whole press is written first
        // and then played back by the runner, with two extra frames for the release and the tap to
        // be handled.
        for (int i = 0; i < frames; ++i)
            input->NextFrame();
        input->Release();
        runner.RunFrames(static_cast<std::uint64_t>(frames) + 2);
    }

    engine::Engine engine;
    engine::HeadlessRunner runner{engine, 0.01};
    // Both pointers are borrowed from the scene and are valid while engine lives.
    engine::ScriptedInput* input = nullptr;
    EventMessenger* messenger = nullptr;
};

TEST_F(EventMessengerTest, APressUpToTheThresholdIsATapAndALongerOneIsNot) {
    struct Case {
        int frames;
        int taps;
    };
    // The limit lies between 15 frames, or 0.15 s, which still taps, and 16 frames, or 0.16 s,
    // which does not.
    for (const Case c : {Case{1, 1}, Case{15, 1}, Case{16, 0}, Case{40, 0}}) {
        TapCounter& target = Target(kClickable, engine::Vec3(0.0f));
        Press(c.frames);
        EXPECT_EQ(target.taps, c.taps) << "held " << c.frames * 0.01 << " s";
        // The next case puts its target in the same place, so the old one is removed and a frame
        // is run; otherwise the ray could meet the wrong sphere.
        engine.scene().Destroy(target.gameObject());
        runner.RunFrames(1);
    }
}

TEST_F(EventMessengerTest, EmptyGroundOnBothLayersHearsNothing) {
    // The ground target lies right under the press, so its layer alone keeps it from hearing the
    // tap; the two others have the right layers but lie beside the ray.
    TapCounter& ground = Target(kGround, engine::Vec3(0.0f));
    TapCounter& asideClickable = Target(kClickable, engine::Vec3(5.0f, 0.0f, 0.0f));
    TapCounter& asideCollectible = Target(kCollectible, engine::Vec3(-5.0f, 0.0f, 0.0f));
    Press(1);
    EXPECT_EQ(ground.taps, 0);
    EXPECT_EQ(asideClickable.taps, 0);
    EXPECT_EQ(asideCollectible.taps, 0);
}

TEST_F(EventMessengerTest, EachRayTellsOnlyItsNearestHitAndAnObjectOnBothLayersHearsTwice) {
    TapCounter& nearClickable = Target(kClickable, engine::Vec3(0.0f, 0.0f, 0.0f));
    TapCounter& farClickable = Target(kClickable, engine::Vec3(0.0f, 0.0f, 5.0f));
    TapCounter& collectible = Target(kCollectible, engine::Vec3(0.0f, 0.0f, 10.0f));
    Press(1);
    EXPECT_EQ(nearClickable.taps, 1);
    EXPECT_EQ(farClickable.taps, 0);
    // The collectible stands behind both clickables and still hears the tap, because its ray has
    // its own mask and passes through them.
    EXPECT_EQ(collectible.taps, 1);

    // A layer seen by both rays: its object is the nearest hit of each. A disabled handler on it
    // hears nothing.
    messenger->clickableLayer |= engine::LayerBit(kCollectible);
    // The nearer clickables have to go, or the clickable ray would still end at the first of them
    // and not reach the collectible.
    engine.scene().Destroy(nearClickable.gameObject());
    engine.scene().Destroy(farClickable.gameObject());
    auto& asleep = collectible.gameObject().AddComponent<TapCounter>();
    asleep.SetEnabled(false);
    runner.RunFrames(1);
    Press(1);
    // One tap from the first press and two from the second, one for each ray.
    EXPECT_EQ(collectible.taps, 3);
    EXPECT_EQ(asleep.taps, 0);
}

// The camera's input layers, set by its setter when that is first ticked: a tap's rays reach only them.
TEST_F(EventMessengerTest, TheCamerasInputLayersSetAtItsFirstTickBoundWhatATapReaches) {
    engine::Camera& camera = *engine.scene().mainCamera();
    EXPECT_EQ(camera.eventMask, engine::kAllLayers);
    auto& setter = camera.gameObject().AddComponent<CameraInputLayerMaskSetter>();
    setter.inputLayerMask = engine::LayerBit(kCollectible);
    EXPECT_EQ(camera.eventMask, engine::kAllLayers) << "nothing changes before the first tick";
    runner.RunFrames(1);
    EXPECT_EQ(camera.eventMask, engine::LayerBit(kCollectible));

    TapCounter& clickable = Target(kClickable, engine::Vec3(0.0f));
    TapCounter& collectible = Target(kCollectible, engine::Vec3(0.0f, 0.0f, 5.0f));
    Press(1);
    // The clickable is the nearer target and the messenger's own mask accepts it, so the camera's
    // mask alone can have kept the tap away.
    EXPECT_EQ(clickable.taps, 0) << "outside the camera's input layers";
    EXPECT_EQ(collectible.taps, 1);
}

}  // namespace
}  // namespace game
