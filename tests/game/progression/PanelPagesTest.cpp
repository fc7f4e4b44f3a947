// The pages of the upgrade/craft panel and the building card: what shows, what takes the pointer,
// and which control acts.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/World.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/progression/EntityUpgradeView.h"
#include "game/progression/PanelSelectionButton.h"
#include "game/progression/UpgradeCanvasPanel.h"
#include "tests/game/ui/UiFixture.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// A page with three rows and the button that selects it, woken by hand as page 1 because the
// fixture has no canvas to do it. The button is made first, since the page needs a handle to it.
class PanelPageTest : public UiFixture {
protected:
    PanelPageTest() {
        button = Make("Select", [](engine::GameObject& o) {
                     o.AddComponent<PanelSelectionButton>();
                 }).GetComponent<PanelSelectionButton>();
        engine::GameObject& object = Make("Page", [this](engine::GameObject& o) {
            o.AddComponent<engine::CanvasGroup>();
            auto& shown = o.AddComponent<UpgradeCanvasPanel>();
            shown.selectionButton = engine::Handle<PanelSelectionButton>(*button);
            for (int i = 0; i < 3; ++i)
                shown.elementToAnim.emplace_back(Make("Row", [](engine::GameObject&) {}));
        });
        page = object.GetComponent<UpgradeCanvasPanel>();
        // Hands the index on to the button and leaves the page hidden; the test below starts from
        // that state.
        page->AwakeByUpgradeCanvas(1);
    }
    engine::CanvasGroup& Group() { return *page->GetComponent<engine::CanvasGroup>(); }

    PanelSelectionButton* button = nullptr;
    UpgradeCanvasPanel* page = nullptr;
};

TEST_F(PanelPageTest, AHiddenPageNeitherShowsNorTakesThePointer) {
    EXPECT_EQ(button->pageIndex, 1);
    // All three are needed: with alpha alone at 0 the page would be invisible but still catch
    // clicks meant for what lies behind it.
    EXPECT_EQ(Group().alpha, 0.0f);
    EXPECT_FALSE(Group().blocksRaycasts);
    EXPECT_FALSE(Group().interactable);

    page->Display();
    page->ForceSelection();
    EXPECT_TRUE(page->isShown());
    // Checked before any time runs: the row must be at 0 from the start, or it would flash at full
    // size before growing.
    EXPECT_EQ(page->elementToAnim[2]->transform().localScale().x, 0.0f);
    RunFor(0.1);  // the third row waits 0.12 s
    EXPECT_EQ(page->elementToAnim[2]->transform().localScale().x, 0.0f);
    EXPECT_GT(page->elementToAnim[0]->transform().localScale().x, 0.0f);
    RunFor(0.4);
    for (const auto& row : page->elementToAnim)
        EXPECT_NEAR(row->transform().localScale().x, 1.0f, 1e-4f);
    // The selected button stays enlarged at 1.1 until Hide deselects it, after which it shrinks
    // back to 1.
    EXPECT_NEAR(button->transform().localScale().x, 1.1f, 1e-4f);

    page->Hide();
    EXPECT_FALSE(page->isShown());
    EXPECT_FALSE(button->isSelected());
    RunFor(0.3);
    EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4f);
}

// The card of a building in world 1, against the Wood reserve.
class BuildingCardTest : public ::testing::Test {
protected:
    // The card is put together by hand, but in a running game, because its price is checked
    // against that game's own reserves.
    void SetUp() override {
        // The world has to be up before its reserve and scene are used.
        game.RunFor(0.5);
        engine::Scene& scene = game.scene();
        engine::GameObject& object = scene.CreateGameObject("Card");
        view = &object.AddComponent<EntityUpgradeView>();
        view->headerText = engine::Handle<engine::Text>(
            scene.CreateGameObject("Header", &object.transform()).AddComponent<engine::Text>());
        view->levelText = engine::Handle<engine::Text>(
            scene.CreateGameObject("Level", &object.transform()).AddComponent<engine::Text>());
        engine::GameObject& costObject = scene.CreateGameObject("Cost", &object.transform());
        view->costViews.push_back(
            {engine::Handle<engine::GameObject>(costObject),
             engine::Handle<engine::Text>(costObject.AddComponent<engine::Text>()),
             engine::Handle<engine::CanvasGroup>(costObject.AddComponent<engine::CanvasGroup>())});
        // A second cost unit with nothing but a root. The price has one resource, so the card must
        // hide this one, and its empty text and group handles are never needed.
        engine::GameObject& unused = scene.CreateGameObject("Unused", &object.transform());
        view->costViews.push_back({engine::Handle<engine::GameObject>(unused), {}, {}});
        view->buildControl = engine::Handle<engine::Button>(
            scene.CreateGameObject("Build", &object.transform()).AddComponent<engine::Button>());
        view->upgradeControl = engine::Handle<engine::Button>(
            scene.CreateGameObject("Upgrade", &object.transform()).AddComponent<engine::Button>());
        cost.resourcesNeeds.push_back({game.content().Resource(ResourceTypeEnum::Wood), 5});
    }
    // Levels count from 0 and -1 means not built, so level 1 of 3 is shown as 2/3. Each activation
    // of the control adds one to actions.
    void Show(int level) {
        view->Initialize(level, 3, cost, "Wood Reserve", "WoodReserve", [this] { ++actions; });
    }
    Reserve& WoodReserve() {
        return *World::Current->heartholdWorldInstance()->reservesManager()->GetReserveByType(
            ResourceTypeEnum::Wood);
    }

    testing_support::GameHarness game;
    EntityUpgradeView* view = nullptr;
    ResourceNeedSet::NeedData cost;
    int actions = 0;
};

TEST_F(BuildingCardTest, TheControlActsOnlyWithTheWholePriceInTheReserve) {
    // The stock is read instead of assumed, and it must be below 5 or the first half would not
    // show a price that cannot be paid.
    const int held = WoodReserve().GetResourceCount();
    ASSERT_LT(held, 5);
    Show(-1);  // not built yet
    EXPECT_TRUE(view->buildControl->gameObject().activeSelf());
    EXPECT_FALSE(view->upgradeControl->gameObject().activeSelf());
    EXPECT_FALSE(view->levelText->gameObject().activeSelf());
    EXPECT_EQ(view->costViews[0].text->text(), std::to_string(held) + "/5");
    // Half transparent marks a resource that falls short; it returns to 1 once the stock covers
    // the price.
    EXPECT_EQ(view->costViews[0].group->alpha, 0.5f);
    EXPECT_FALSE(view->costViews[1].root->activeSelf()) << "no second cost unit";
    EXPECT_FALSE(view->buildControl->interactable);

    // Fills the reserve to exactly 5, the edge case: having just the price is enough.
    WoodReserve().AddResourceInReserve(ResourceTypeEnum::Wood, 5 - held);
    Show(1);
    Show(1);  // filled again: still one listener
    EXPECT_EQ(view->levelText->text(), "Level 2/3");
    EXPECT_TRUE(view->upgradeControl->gameObject().activeSelf());
    EXPECT_FALSE(view->buildControl->gameObject().activeSelf());
    EXPECT_EQ(view->costViews[0].group->alpha, 1.0f);
    ASSERT_TRUE(view->upgradeControl->interactable);
    // Had the second Show added a listener instead of replacing the first, this one click would
    // count 2.
    view->upgradeControl->onClick.Invoke();
    EXPECT_EQ(actions, 1);
}

}  // namespace
}  // namespace game
