// Where the villager cards land on a portrait phone and a landscape window, at every interface
// size: on the screen and clear of the build button, UPGRADE and WORLDS, lifted or not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UiScale.h"
#include "game/villagers/DeckManager.h"
#include "game/villagers/OptionCard.h"
#include "game/villagers/VillagersManager.h"
#include "tests/support/GameHarness.h"

namespace content {
namespace {

struct ScreenRect {
    engine::Vec2 min{1e9f};
    engine::Vec2 max{-1e9f};
    bool Overlaps(const ScreenRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

ScreenRect OnScreen(const engine::RectTransform& rect) {
    ScreenRect box;
    for (const engine::Vec2& corner : rect.CanvasCorners()) {
        const engine::Vec2 at = *rect.canvas()->CanvasToScreen(corner);
        box.min = glm::min(box.min, at);
        box.max = glm::max(box.max, at);
    }
    return box;
}

class DeckLayoutTest : public ::testing::TestWithParam<std::tuple<engine::Vec2, int>> {
protected:
    void SetUp() override {
        game.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(std::get<0>(GetParam())));
        game.RunFor(1.0);
        game::UiScale::Instance->SetPercent(std::get<1>(GetParam()));
        // World 1's whole population: the most cards the deck holds there.
        for (int i = 0; i < 4; ++i)
            game::VillagersManager::Current()->SpawnVillager();
        game.RunFor(0.8);
    }

    ScreenRect Named(const std::string& name) {
        const engine::GameObject* object = game.scene().FindByName(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? OnScreen(*object->GetComponent<engine::RectTransform>()) : ScreenRect{};
    }

    testing_support::GameHarness game;
};

TEST_P(DeckLayoutTest, CardsStayOnScreenAndClearOfTheButtonsEvenWhenLifted) {
    const engine::Vec2 screen = std::get<0>(GetParam());
    game::DeckManager& deck = *game::DeckManager::Instance;
    ASSERT_EQ(deck.Cards().size(), 5u);
    for (const game::OptionCard* card : deck.Cards()) {
        // The lifted, enlarged pose is the widest a card gets while it is in the deck.
        card->pivot->transform().SetLocalScale(engine::Vec3(game::DeckManager::kHoverScale));
        card->pivot->anchoredPosition = engine::Vec2(0.0f, -game::DeckManager::kLiftShare * card->Height());
        const ScreenRect box = OnScreen(*card->backgroundImage->GetComponent<engine::RectTransform>());
        EXPECT_GE(box.min.x, 0.0f);
        EXPECT_GE(box.min.y, 0.0f);
        EXPECT_LE(box.max.x, screen.x);
        EXPECT_LE(box.max.y, screen.y);
        for (const char* button : {"BigButton", "Reward", "UpgradeCraftButton", "WorldMenuButton"})
            EXPECT_FALSE(box.Overlaps(Named(button))) << button;
    }
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscapeAtEverySize, DeckLayoutTest,
                         ::testing::Combine(::testing::Values(engine::Vec2(720.0f, 1280.0f),
                                                              engine::Vec2(1280.0f, 720.0f)),
                                            ::testing::ValuesIn(game::UiScale::kSteps)));

}  // namespace
}  // namespace content
