// Where the villager cards land on a portrait phone and a landscape window, at every interface
// size: on the screen, clear of the build button, UPGRADE and WORLDS, lifted or not, and side by
// side so that every villager's name can be read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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

ScreenRect Face(const game::OptionCard& card) {
    return OnScreen(*card.backgroundImage->GetComponent<engine::RectTransform>());
}

struct Layout {
    engine::Vec2 screen;
    int interfacePercent = game::UiScale::kDefaultPercent;
    int villagers = 5;  ///< world 1's whole population
};

class DeckLayoutTest : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        game.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(GetParam().screen));
        game.RunFor(1.0);
        game::UiScale::Instance->SetPercent(GetParam().interfacePercent);
        for (int i = 1; i < GetParam().villagers; ++i)
            game::VillagersManager::Current()->SpawnVillager();
        // World 1 has houses for five: a larger village's cards are dealt to the deck as they are.
        for (std::size_t i = Deck().Cards().size(); i < static_cast<std::size_t>(GetParam().villagers); ++i) {
            game::OptionCard& card = Deck().GetNewCard();
            card.cardNameText->SetText("Wenna");
            Deck().AddCard(card);
            Deck().Setup();
        }
        game.RunFor(0.8);
        ASSERT_EQ(Deck().Cards().size(), static_cast<std::size_t>(GetParam().villagers));
    }

    static game::DeckManager& Deck() { return *game::DeckManager::Instance; }
    ScreenRect Named(const std::string& name) {
        const engine::GameObject* object = game.scene().FindByName(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? OnScreen(*object->GetComponent<engine::RectTransform>()) : ScreenRect{};
    }

    testing_support::GameHarness game;
};

TEST_P(DeckLayoutTest, CardsStayOnScreenAndClearOfTheButtonsEvenWhenLifted) {
    const engine::Vec2 screen = GetParam().screen;
    for (const game::OptionCard* card : Deck().Cards()) {
        // The lifted, enlarged pose is the widest a card gets while it is in the deck.
        card->pivot->transform().SetLocalScale(engine::Vec3(game::DeckManager::kHoverScale));
        card->pivot->anchoredPosition = engine::Vec2(0.0f, -game::DeckManager::kLiftShare * card->Height());
        const ScreenRect box = Face(*card);
        EXPECT_GE(box.min.x, 0.0f);
        EXPECT_GE(box.min.y, 0.0f);
        EXPECT_LE(box.max.x, screen.x);
        EXPECT_LE(box.max.y, screen.y);
        for (const char* button : {"BigButton", "Reward", "UpgradeCraftButton", "WorldMenuButton"})
            EXPECT_FALSE(box.Overlaps(Named(button))) << button;
    }
}

// A card under its right neighbour shows only its left part, and the name sits in its middle: the
// cards must stand side by side, each name drawn big enough to read.
TEST_P(DeckLayoutTest, EveryNameCanBeReadBesideItsNeighbours) {
    const std::vector<game::OptionCard*> cards = Deck().Cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const ScreenRect name = OnScreen(*cards[i]->cardNameText->GetComponent<engine::RectTransform>());
        EXPECT_GE(name.max.y - name.min.y, 12.0f) << cards[i]->cardNameText->text() << " is big enough";
        if (i + 1 < cards.size()) {
            EXPECT_LE(Face(*cards[i]).max.x, Face(*cards[i + 1]).min.x + 0.5f)
                << cards[i]->cardNameText->text() << " is not covered by "
                << cards[i + 1]->cardNameText->text();
        }
    }
}

std::string Describe(const ::testing::TestParamInfo<Layout>& info) {
    return std::to_string(static_cast<int>(info.param.screen.x)) + "x" +
           std::to_string(static_cast<int>(info.param.screen.y)) + "At" +
           std::to_string(info.param.interfacePercent) + "With" + std::to_string(info.param.villagers);
}

std::vector<Layout> WorldOneAtEverySize() {
    std::vector<Layout> layouts;
    for (const engine::Vec2 screen :
         {engine::Vec2(720.0f, 1280.0f), engine::Vec2(540.0f, 960.0f), engine::Vec2(1280.0f, 720.0f)}) {
        for (const int percent : game::UiScale::kSteps)
            layouts.push_back({screen, percent});
    }
    return layouts;
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, DeckLayoutTest, ::testing::ValuesIn(WorldOneAtEverySize()),
                         Describe);
// The largest village of all the worlds.
INSTANTIATE_TEST_SUITE_P(LargestVillage, DeckLayoutTest,
                         ::testing::Values(Layout{engine::Vec2(720.0f, 1280.0f), 100, 7},
                                           Layout{engine::Vec2(1280.0f, 720.0f), 100, 7}),
                         Describe);

}  // namespace
}  // namespace content
