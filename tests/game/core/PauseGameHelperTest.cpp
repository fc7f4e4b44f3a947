/*
 * Checks that a pause belongs to the component that first asked for it. While it lasts the scene
 * clock stands at time scale 0, and only that component or a forced unpause brings it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/PauseGameHelper.h"

namespace game {
namespace {

class Source : public engine::Component {};

TEST(PauseGameHelperTest, OnlyTheSourceThatPausedResumesUnlessForced) {
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    auto& menu = scene.CreateGameObject("Menu").AddComponent<Source>();
    auto& popup = scene.CreateGameObject("Popup").AddComponent<Source>();
    // IsPaused takes no scene, so the pause is shared beyond one engine. Clearing it first gives
    // this test a known start.
    PauseGameHelper::ForceUnpauseGame(scene);

    PauseGameHelper::PauseGame(true, menu);
    EXPECT_TRUE(PauseGameHelper::IsPaused());
    EXPECT_EQ(scene.clock().timeScale(), 0.0);

    PauseGameHelper::PauseGame(false, popup);
    PauseGameHelper::PauseGame(true, popup);  // does not take the pause over
    PauseGameHelper::PauseGame(false, popup);
    EXPECT_TRUE(PauseGameHelper::IsPaused());
    EXPECT_EQ(scene.clock().timeScale(), 0.0);

    PauseGameHelper::PauseGame(false, menu);
    EXPECT_FALSE(PauseGameHelper::IsPaused());
    EXPECT_EQ(scene.clock().timeScale(), 1.0);

    // Popup can own the pause now that menu has released it.
    PauseGameHelper::PauseGame(true, popup);
    PauseGameHelper::ForceUnpauseGame(scene);
    EXPECT_FALSE(PauseGameHelper::IsPaused());
    EXPECT_EQ(scene.clock().timeScale(), 1.0);
    PauseGameHelper::PauseGame(false, popup);  // the pause is gone already: nothing to undo
    EXPECT_EQ(scene.clock().timeScale(), 1.0);
}

}  // namespace
}  // namespace game
