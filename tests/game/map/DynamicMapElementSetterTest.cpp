/*
 * Checks how decorations appear or vanish as the fire's reach grows past them. Each test places
 * elements around the fire, raises the waking event so that they take their first state at once,
 * then enlarges the radius and follows the animated change frame by frame. Snow is shown outside
 * the radius and other decorations inside it. A reveal may first ask the camera to travel, and the
 * recording camera here leaves the moment of arrival to the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tests/game/map/MapFixture.h"

namespace game {
namespace {

// Keeps each request and never calls back by itself, so a test can look at the time before arrival
// and then end it by calling arrived. Only the latest callback is kept.
class RecordingCamera : public FocusCameraPort {
public:
    void ZoomFocusAction(engine::Transform& target, float duration,
                         std::function<void()> onArrived) override {
        // Just the address is stored, so it is good only while the element lives.
        targets.push_back(&target);
        durations.push_back(duration);
        arrived = std::move(onArrived);
    }
    std::vector<engine::Transform*> targets;
    std::vector<float> durations;
    std::function<void()> arrived;
};

// A decoration 25 units from a fire of radius 20, which then grows to 30.
class DynamicMapElementSetterTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // Set before the map is made, so that the decoration at 25 starts outside the fire and an
        // upgrade to 30 takes it in.
        fire.radius = 20.0f;
        map = &AddMap(Rings({20.0f, 30.0f}, 0), Tree());
        map->focusCamera = &camera;
    }

    // The holder carries the position and the component, while a child carries the visual. Hiding
    // or scaling the child leaves the holder active and in place.
    DynamicMapElementSetter& Element(bool snow, bool zoom = false,
                                     const engine::Vec3& at = {0.0f, 0.0f, 25.0f}) {
        engine::GameObject& holder = engine.scene().CreateGameObject("Decoration", &worldRoot->transform());
        holder.transform().SetPosition(at);
        auto& element = holder.AddComponent<DynamicMapElementSetter>();
        element.snowDisplay = snow;
        element.zoomCameraUnlocking = zoom;
        element.visualGO = engine::Handle<engine::GameObject>(
            engine.scene().CreateGameObject("Visual", &holder.transform()));
        return element;
    }
    static float Scale(const DynamicMapElementSetter& element) {
        return element.visualGO->transform().localScale().x;
    }
    static bool Shown(const DynamicMapElementSetter& element) { return element.visualGO->activeSelf(); }
    void Wake() { GameManager::Instance->WorldAwakeBegin.Invoke(*World::Current); }
    void Upgrade(float radius) {
        // The event carries no radius, so the new value must be in place before listeners are
        // told.
        fire.radius = radius;
        fire.upgraded.Invoke();
        map->UpdateSnowVisual();  // the fireplace asks again: the second refresh finds nothing to do
    }

    RecordingCamera camera;
    MapManager* map = nullptr;
};

TEST_F(DynamicMapElementSetterTest, WakingShowsEachKindOnItsSideAtOnce) {
    // Frozen means strictly beyond the radius of 20: at exactly 20 the element already counts as
    // reached. Snow shows when frozen, the other kind when not.
    const struct {
        bool snow;
        float distance;
        bool frozen, shown;
    } cases[] = {{true, 25.0f, true, true},
                 {true, 20.0f, false, false},
                 {false, 25.0f, true, false},
                 {false, 5.0f, false, true}};
    std::vector<DynamicMapElementSetter*> elements;
    for (const auto& one : cases)
        elements.push_back(&Element(one.snow, false, {one.distance, 0.0f, 0.0f}));
    Wake();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i]->isFrozen(), cases[i].frozen) << i;
        EXPECT_EQ(Shown(*elements[i]), cases[i].shown) << i;
        EXPECT_EQ(Scale(*elements[i]), cases[i].shown ? 1.0f : 0.0f) << i;
    }
    // The first state is set directly; no tween may be running after waking.
    EXPECT_FALSE(engine.scene().tweens().playingCount());
}

TEST_F(DynamicMapElementSetterTest, SnowShrinksAwayAfterARandomDelayWhenTheFireReachesIt) {
    std::vector<DynamicMapElementSetter*> snow;
    for (int i = 0; i < 8; ++i) {
        // Eight steps of 0.7 rad end at 4.9, less than a full turn, so the elements stand at
        // different places, all 25 units out.
        const float angle = 0.7f * static_cast<float>(i);
        snow.push_back(&Element(true, false, {25.0f * std::sin(angle), 0.0f, 25.0f * std::cos(angle)}));
    }
    Wake();
    runner.RunFrames(1);
    Upgrade(30.0f);
    EXPECT_EQ(engine.scene().tweens().playingCount(), snow.size()) << "one shrink each, however often asked";

    // When each one starts to shrink and when it is gone, in seconds after the upgrade.
    std::vector<double> shrinks(snow.size(), -1.0), gone(snow.size(), -1.0);
    const double frame = runner.deltaTime();
    // The run has to outlast the longest delay plus displayTime, or an entry stays at -1 and the
    // checks below fail.
    for (int f = 1; f <= 200; ++f) {
        runner.RunFrames(1);
        for (std::size_t i = 0; i < snow.size(); ++i) {
            if (shrinks[i] < 0 && Scale(*snow[i]) < 1.0f)
                shrinks[i] = f * frame;
            if (gone[i] < 0 && !Shown(*snow[i]))
                gone[i] = f * frame;
        }
    }
    for (std::size_t i = 0; i < snow.size(); ++i) {
        EXPECT_GE(shrinks[i], 0.2) << i;
        // Times are sampled once a frame, after the change, so the upper limit allows two frames
        // beyond the longest delay of 0.5 s.
        EXPECT_LE(shrinks[i], 0.5 + 2 * frame) << i;
        EXPECT_NEAR(gone[i] - shrinks[i], DynamicMapElementSetter::displayTime, 2 * frame) << i;
        EXPECT_FALSE(snow[i]->isFrozen());
        EXPECT_EQ(Scale(*snow[i]), 0.0f);
    }
    // Random delays could be close but not all equal; equal ones would mean one draw shared by the
    // whole group.
    EXPECT_NE(*std::min_element(shrinks.begin(), shrinks.end()),
              *std::max_element(shrinks.begin(), shrinks.end()))
        << "the delays are drawn for each element";
}

TEST_F(DynamicMapElementSetterTest, ARevealWithTheCameraWaitsForItThenGrowsAfterAPause) {
    DynamicMapElementSetter& flowers = Element(false, true);
    flowers.speedMultiplicator = 2.0f;
    Wake();
    ASSERT_FALSE(Shown(flowers));
    Upgrade(30.0f);
    ASSERT_EQ(camera.targets, std::vector<engine::Transform*>{&flowers.transform()});
    EXPECT_EQ(camera.durations, std::vector<float>{1.4f});

    runner.RunFor(1.0);
    EXPECT_FALSE(Shown(flowers)) << "nothing shows before the camera arrives";
    camera.arrived();
    EXPECT_TRUE(Shown(flowers));
    // Arrival makes the visual active at scale 0, and growth begins only after a pause of about
    // 0.4 s, so 0.39 s later it still has no size.
    runner.RunFor(0.39);
    EXPECT_EQ(Scale(flowers), 0.0f);
    runner.RunFor(0.01 + 1.0);  // displayTime 2 at twice the speed
    EXPECT_FLOAT_EQ(Scale(flowers), 1.0f);
}

TEST_F(DynamicMapElementSetterTest, ADisabledElementNoLongerFollowsTheFire) {
    DynamicMapElementSetter& snow = Element(true);
    Wake();
    snow.SetEnabled(false);
    Upgrade(30.0f);
    // The upgrade to 30 would have thawed it. It keeps its old state because neither the event nor
    // the map's own refresh reaches it any more.
    EXPECT_TRUE(snow.isFrozen());
    // Disabling also takes its listener off the fire, so none is left behind to be called on a
    // disabled element.
    EXPECT_TRUE(fire.upgraded.empty());
}

}  // namespace
}  // namespace game
