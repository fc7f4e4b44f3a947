// Where the HUD's elements land on a portrait phone and a landscape window: inside the screen,
// clear of each other and of the options corner, with text a person can read.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/GameHarness.h"

namespace content {
namespace {

struct ScreenRect {
    engine::Vec2 min{0.0f};
    engine::Vec2 max{0.0f};
    bool Overlaps(const ScreenRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

class HudLayoutTest : public ::testing::TestWithParam<engine::Vec2> {
protected:
    void SetUp() override {
        game.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(GetParam()));
        game.RunFor(0.5);
    }

    ScreenRect OnScreen(const std::string& name) {
        const engine::GameObject* object = game.scene().FindByName(name);
        EXPECT_NE(object, nullptr) << name;
        const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect)
            return {};
        const engine::Canvas& canvas = *rect->canvas();
        ScreenRect box{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
        for (const engine::Vec2& corner : rect->CanvasCorners()) {
            const engine::Vec2 at = *canvas.CanvasToScreen(corner);
            box.min = glm::min(box.min, at);
            box.max = glm::max(box.max, at);
        }
        return box;
    }
    float Scale() { return game.scene().FindByName("Hud")->GetComponent<engine::Canvas>()->effectiveScale(); }

    testing_support::GameHarness game;
};

TEST_P(HudLayoutTest, TheMainControlsAreOnScreenApartAndClearOfTheOptionsCorner) {
    const engine::Vec2 screen = GetParam();
    const std::vector<std::string> names = {"BigButton", "MoneyCounter", "UpgradeCraftButton",
                                            "WorldMenuButton"};
    const float corner = 160.0f * Scale();
    const ScreenRect options{engine::Vec2(screen.x - corner, 0.0f), engine::Vec2(screen.x, corner)};
    std::vector<ScreenRect> boxes;
    for (const std::string& name : names) {
        const ScreenRect box = OnScreen(name);
        EXPECT_GE(box.min.x, 0.0f) << name;
        EXPECT_GE(box.min.y, 0.0f) << name;
        EXPECT_LE(box.max.x, screen.x) << name;
        EXPECT_LE(box.max.y, screen.y) << name;
        EXPECT_GT(box.max.x - box.min.x, 40.0f) << name << " is big enough for a thumb";
        EXPECT_FALSE(box.Overlaps(options)) << name;
        boxes.push_back(box);
    }
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(boxes[a].Overlaps(boxes[b])) << names[a] << " and " << names[b];
    }
    const ScreenRect button = OnScreen("BigButton");
    EXPECT_NEAR((button.min.x + button.max.x) * 0.5f, screen.x * 0.5f, 1.0f) << "centred";
    EXPECT_GT(button.min.y, screen.y * 0.6f) << "at the bottom";
    const ScreenRect money = OnScreen("MoneyCounter");
    EXPECT_LT(money.max.x, screen.x * 0.5f) << "top left";
    EXPECT_LT(money.max.y, screen.y * 0.3f) << "top left";
}

TEST_P(HudLayoutTest, TextStaysReadableDownToAPhone360PixelsWide) {
    // The same layout on the smallest phone of this shape.
    const engine::Vec2 screen = GetParam();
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

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, HudLayoutTest,
                         ::testing::Values(engine::Vec2(720.0f, 1280.0f), engine::Vec2(1280.0f, 720.0f)));

}  // namespace
}  // namespace content
