// Where the HUD's elements land on phones and windows of every shape, at every interface size:
// inside the screen, clear of each other, with text a person can read.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/UiScale.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenLayout.h"

namespace content {
namespace {

using testing_support::ScreenRect;

// The controls always on screen. Add a new HUD element here and every screen and interface size
// below checks it: inside the screen, big enough for a thumb, clear of all the others.
const std::vector<std::string> kHudControls = {"BigButton",       "MoneyCounter",       "UpgradeCraftButton",
                                               "WorldMenuButton", "OptionsButton",      "LevelBar",
                                               "FireLevels",      "MissionPanel/Layout"};
// What comes and goes over the game: clear of every control, though not of each other.
const std::vector<std::string> kHudPassing = {"Notices/Banner", "MessageHub"};

struct Screen {
    engine::Vec2 size;
    int interfacePercent = game::UiScale::kDefaultPercent;
};

class HudLayoutTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        game.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(GetParam().size));
        game.RunFor(0.5);
        ASSERT_NE(game::UiScale::Instance, nullptr);
        game::UiScale::Instance->SetPercent(GetParam().interfacePercent);
        game.RunFrames(2);
    }

    ScreenRect OnScreen(const std::string& name) {
        const std::optional<ScreenRect> box = testing_support::OnScreen(game.scene(), name);
        EXPECT_TRUE(box) << name << " is not on a screen canvas";
        return box.value_or(ScreenRect{});
    }
    float Scale() { return game.scene().FindByName("Hud")->GetComponent<engine::Canvas>()->effectiveScale(); }

    testing_support::GameHarness game;
};

TEST_P(HudLayoutTest, TheControlsAreOnScreenBigEnoughAndClearOfEachOther) {
    const engine::Vec2 screen = GetParam().size;
    std::vector<ScreenRect> boxes;
    for (const std::string& name : kHudControls) {
        const ScreenRect box = OnScreen(name);
        EXPECT_TRUE(box.Inside(screen)) << name << " at " << box.Describe();
        EXPECT_GT(box.size().x, 40.0f) << name << " is big enough for a thumb";
        boxes.push_back(box);
    }
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            EXPECT_FALSE(boxes[a].Overlaps(boxes[b]))
                << kHudControls[a] << " " << boxes[a].Describe() << " and " << kHudControls[b] << " "
                << boxes[b].Describe();
        }
    }
    for (const std::string& name : kHudPassing) {
        const ScreenRect box = OnScreen(name);
        EXPECT_TRUE(box.Inside(screen)) << name << " at " << box.Describe();
        for (std::size_t a = 0; a < boxes.size(); ++a)
            EXPECT_FALSE(box.Overlaps(boxes[a]))
                << name << " " << box.Describe() << " and " << kHudControls[a] << " " << boxes[a].Describe();
    }
    const ScreenRect button = OnScreen("BigButton");
    if (screen.y >= screen.x) {
        EXPECT_NEAR(button.centre().x, screen.x * 0.5f, 1.0f) << "centred";
    } else {
        // Under the right thumb, leaving the cards the stretch from UPGRADE.
        const ScreenRect worlds = OnScreen("WorldMenuButton");
        EXPECT_LT(button.max.x, worlds.min.x);
        EXPECT_GT(button.max.x, worlds.min.x - 0.05f * screen.x) << "beside WORLDS";
    }
    EXPECT_GT(button.min.y, screen.y * 0.6f) << "at the bottom";
    const ScreenRect money = OnScreen("MoneyCounter");
    EXPECT_LT(money.max.x, screen.x * 0.5f) << "top left";
    EXPECT_LT(money.max.y, screen.y * 0.3f) << "top left";
}

TEST_P(HudLayoutTest, TextStaysReadableDownToAPhone360PixelsWide) {
    // The same layout on the smallest phone of this shape.
    const engine::Vec2 screen = GetParam().size;
    const float smallest = 360.0f / std::min(screen.x, screen.y);
    const float scale = Scale() * smallest;
    const engine::Canvas* hud = game.scene().FindByName("Hud")->GetComponent<engine::Canvas>();
    int checked = 0;
    for (const engine::Text* text : game.scene().FindAll<engine::Text>(true)) {
        const auto* rect = text->GetComponent<engine::RectTransform>();
        if (!rect || rect->canvas() != hud)
            continue;
        ++checked;
        EXPECT_GE(text->fontSize * scale, 12.0f) << text->gameObject().name();
    }
    EXPECT_GT(checked, 20) << "the panels' texts are there too";
}

std::vector<Screen> EveryScreenAndInterfaceSize() {
    std::vector<Screen> screens;
    for (const engine::Vec2 size : {engine::Vec2(720.0f, 1280.0f), engine::Vec2(1080.0f, 1920.0f),
                                    engine::Vec2(1280.0f, 720.0f), engine::Vec2(2400.0f, 1080.0f)}) {
        for (const int percent : game::UiScale::kSteps)
            screens.push_back({size, percent});
    }
    return screens;
}

INSTANTIATE_TEST_SUITE_P(Phones, HudLayoutTest, ::testing::ValuesIn(EveryScreenAndInterfaceSize()),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.size.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.size.y)) + "At" +
                                    std::to_string(info.param.interfacePercent);
                         });

}  // namespace
}  // namespace content
