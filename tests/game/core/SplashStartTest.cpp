// Start-up as the game runs it: the splash under the closed iris, the game built behind it, the
// frame rates of both, and the iris opening.
#include <gtest/gtest.h>

#include <memory>

#include "content/FlowSceneBuilder.h"
#include "content/GameManagerWiring.h"
#include "engine/core/Engine.h"
#include "engine/platform/LoadingManager.h"
#include "engine/ui/Canvas.h"
#include "game/core/DefaultFrameRate.h"
#include "game/core/GameLevelInfo.h"
#include "game/core/GameManager.h"

namespace game {
namespace {

TEST(SplashStartTest, TheFirstLevelIsBuiltUnderTheClosedIrisAtTheGameFrameRateThenUncovered) {
    engine::Engine engine;
    engine::HeadlessRunner runner(engine);
    engine::Scene& scene = engine.scene();
    // 0 stands for not built yet, and the -1 below is a scale the mask doesn't take, so both show
    // whether the builder ran.
    std::uint64_t builtOnFrame = 0;
    float maskWhenBuilt = -1.0f;
    // The builder runs later, inside RunFrames, and writes to the locals above by reference. It
    // samples the mask at the moment of the build, before the iris can open.
    content::BuildSplashScene(scene, std::make_shared<GameLevelInfo>("Game", [&](engine::Scene& s) {
                                  builtOnFrame = s.clock().frameCount();
                                  maskWhenBuilt = s.FindByName("Mask")->transform().localScale().x;
                                  content::AddGameManager(s);
                              }));
    // Looks the object up on each call instead of holding a pointer across the load.
    const auto irisCanvas = [&] { return scene.FindByName("LoadingScreen")->GetComponent<engine::Canvas>(); };

    runner.RunFrames(1);
    EXPECT_EQ(scene.targetFrameRate(), DefaultFrameRate::kFrameRate);
    EXPECT_EQ(builtOnFrame, 0u) << "the covered splash is drawn once before the build";
    runner.RunFrames(2);
    // One frame, then two more: the build falls on the third.
    EXPECT_EQ(builtOnFrame, 3u);
    EXPECT_EQ(maskWhenBuilt, 0.0f);
    EXPECT_EQ(scene.targetFrameRate(), 60) << "the game controller's rate is the one in play";
    EXPECT_EQ(scene.FindByName("Splash"), nullptr);
    EXPECT_TRUE(irisCanvas()->enabled());

    // Long enough for the mask to grow from 0 to 5, after which the canvas is switched off and
    // loading counts as finished.
    runner.RunFor(0.6);
    EXPECT_EQ(scene.FindByName("Mask")->transform().localScale().x, 5.0f);
    EXPECT_FALSE(irisCanvas()->enabled());
    EXPECT_FALSE(engine::LoadingManager::Instance->isLoading());
}

}  // namespace
}  // namespace game
