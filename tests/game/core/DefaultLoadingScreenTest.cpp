// The iris through a whole load: covering, the swap under cover, uncovering.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/LoadingManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DefaultLoadingScreen.h"

namespace game {
namespace {

// Frames last 0.01 s, so half a second is 50 frames, and the checks after 25 catch the iris
// halfway, at 2.5 of 5.
TEST(DefaultLoadingScreenTest, MaskShrinksFromFiveToNothingThenGrowsBackEachInHalfASecond) {
    engine::Engine engine;
    engine::HeadlessRunner runner(engine, 0.01);
    engine::Scene& scene = engine.scene();
    auto& loading = scene.CreateGameObject("LoadingManager").AddComponent<engine::LoadingManager>();
    engine::GameObject& screenObject = scene.CreateGameObject("LoadingScreen");
    screenObject.AddComponent<engine::RectTransform>();
    auto& canvas = screenObject.AddComponent<engine::Canvas>();
    engine::GameObject& mask = scene.CreateGameObject("Mask", &screenObject.transform());
    auto& hole = mask.AddComponent<engine::RectTransform>();
    hole.sizeDelta = engine::Vec2(500.0f);
    auto& screen = screenObject.AddComponent<DefaultLoadingScreen>();
    screen.mask = engine::Handle<engine::GameObject>(mask);
    auto& cover = screenObject.AddComponent<IrisCover>();
    cover.mask = engine::Handle<engine::RectTransform>(hole);

    // The mask does not reach -1, so this value would show that the level was never built.
    float scaleWhenBuilt = -1.0f;
    // The build callback reads the mask at the very moment the new level is made, which proves
    // that the swap happens while the hole is closed.
    auto level = std::make_shared<engine::Level>(
        "Next", [&](engine::Scene&) { scaleWhenBuilt = mask.transform().localScale().x; });
    const auto scale = [&] { return mask.transform().localScale(); };
    ASSERT_TRUE(loading.LoadLevel(level, {&screen, {}}));
    // No frame has run yet: starting the load sets the full scale itself.
    EXPECT_EQ(scale(), engine::Vec3(5.0f));

    runner.RunFrames(25);
    EXPECT_NEAR(scale().x, 2.5f, 1e-4f);
    // The three axes shrink together, so the hole keeps its shape.
    EXPECT_EQ(scale().y, scale().x);
    EXPECT_EQ(scale().z, scale().x);
    EXPECT_TRUE(canvas.enabled());
    runner.RunFrames(25);
    EXPECT_EQ(scale(), engine::Vec3(0.0f));
    // A closed iris still counts as covering; it must hold until the new level stands.
    EXPECT_TRUE(screen.covering());

    // Built on the next frame under full cover; uncovering starts the frame after.
    runner.RunFrames(2);
    EXPECT_EQ(scaleWhenBuilt, 0.0f);
    EXPECT_EQ(scale().x, 0.0f);
    runner.RunFrames(25);
    EXPECT_NEAR(scale().x, 2.5f, 1e-4f);
    runner.RunFrames(25);
    EXPECT_EQ(scale(), engine::Vec3(5.0f));
    // Loading ends with the uncovering, not when the level is built.
    EXPECT_FALSE(loading.isLoading());
    EXPECT_FALSE(canvas.enabled()) << "a wide open iris is no longer drawn, nor takes the pointer";
}

}  // namespace
}  // namespace game
