// The start-up every front end shares, as the command line asks for it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "app/GameProgram.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/villagers/DeckManager.h"
#include "tests/engine/platform/ScratchDirectory.h"
#include "tests/support/ScreenLayout.h"

namespace app {
namespace {

// A picture of another shape than the phone's default is laid out for its own screen from the
// first frame: the deck, the build button and the rest are placed for a wide screen, and the
// camera frames it, by the time the picture is taken.
TEST(GameProgramTest, AHeadlessRunForAPicturePlaysOnThePicturesScreen) {
    engine::ScratchDirectory directory;
    const std::string data = directory.path().string();
    const std::string picture = (directory / "shot.png").string();
    const std::array<std::string_view, 9> arguments{"--headless", "--seconds",    "3",
                                                    "--data-dir", data,           "--window-size",
                                                    "1280x720",   "--screenshot", picture};
    GameStart start = GameProgram::Start(arguments);
    ASSERT_NE(start.program, nullptr) << "exit " << start.exitCode;
    while (start.program->Step()) {
    }
    engine::Scene& scene = start.program->engine().scene();
    EXPECT_EQ(scene.input().screenSize(), engine::Vec2(1280.0f, 720.0f));
    ASSERT_NE(scene.mainCamera(), nullptr);
    EXPECT_EQ(scene.mainCamera()->viewport, engine::Vec2(1280.0f, 720.0f));
    const auto button = testing_support::OnScreen(scene, "BigButton");
    const auto worlds = testing_support::OnScreen(scene, "WorldMenuButton");
    ASSERT_TRUE(button && worlds);
    EXPECT_GT(button->min.x, 640.0f) << "beside WORLDS, as on a wide screen: " << button->Describe();
    EXPECT_LT(button->max.x, worlds->min.x);
    ASSERT_NE(game::DeckManager::Instance, nullptr);
    ASSERT_FALSE(game::DeckManager::Instance->Cards().empty());
    const auto deck = testing_support::OnScreen(scene, "Deck");
    ASSERT_TRUE(deck);
    EXPECT_TRUE(deck->Inside(engine::Vec2(1280.0f, 720.0f))) << deck->Describe();
    EXPECT_LT(deck->max.x, button->min.x) << "the cards beside the build button";
}

}  // namespace
}  // namespace app
