// The tutorial in the whole game: its steps' waits and guidance, the handlers that move it on
// only at their own step, a stored step resumed after a restart, and the focus mask's rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/map/HarvestableObject.h"
#include "game/map/ToolCollectible.h"
#include "game/onboarding/ArrowTutorial.h"
#include "game/onboarding/MessageHub.h"
#include "game/onboarding/OnboardingManager.h"
#include "game/onboarding/UIOnBoardingScreen.h"
#include "game/onboarding/UIOnboardingHand.h"
#include "game/onboarding/UpgradeOnboarding.h"
#include "game/progression/MissionManager.h"
#include "game/progression/UILevelUpPopup.h"
#include "game/progression/UIUpgradeCraftTab.h"
#include "game/progression/UpgradeData.h"
#include "game/ui/PanelTab.h"
#include "game/ui/UIManager.h"
#include "game/villagers/DeckManager.h"
#include "game/villagers/OptionCard.h"
#include "game/villagers/Villager.h"
#include "tests/game/ui/UiFixture.h"
#include "tests/support/Finger.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenLayout.h"

namespace game {
namespace {

using testing_support::GameHarness;
using testing_support::Tutorial;

constexpr double kStartUp = 0.5;  ///< the world is loaded, awake and begun

// The pictures and labels that would be drawn in this part of the interface, by object name.
std::string DrawnBelow(const engine::GameObject& root) {
    // An inactive object hides its whole subtree, so the walk stops there with an empty string.
    // Otherwise the object's name is added once for each enabled picture and each enabled,
    // non-empty label, and the children follow. An object called panel with one of each gives
    // "panel panel ". Opacity is not looked at.
    if (!root.activeInHierarchy())
        return "";
    std::string drawn;
    for (const engine::Image* image : root.GetComponents<engine::Image>())
        drawn += image->enabled() ? root.name() + " " : "";
    for (const engine::Text* text : root.GetComponents<engine::Text>())
        drawn += text->enabled() && !text->text().empty() ? root.name() + " " : "";
    for (const engine::Transform* child : root.transform().children())
        drawn += DrawnBelow(child->gameObject());
    return drawn;
}

// Plays the tutorial in full games that share one store. A test either launches fresh or uses
// LaunchAtStep, then runs the clock past a step's wait and looks at what is on screen. The helpers
// read the singletons at each call, so they follow a relaunch without being set up again.
class OnboardingGame : public ::testing::Test {
protected:
    // A launch of the game on the test's store, the tutorial played.
    void Launch() {
        // The old game is destroyed before the new one is built, because the singletons belong to
        // one game at a time and a plain assignment would overlap the two.
        game.reset();
        game = std::make_unique<GameHarness>(prefs, HEARTHOLD_CONTENT_DIR, Tutorial::Played);
    }
    // A game whose tutorial stands at `step`, as a previous launch left it.
    void LaunchAtStep(int step) {
        // The step is set in a running game and reaches the next launch through the store, as it
        // would for a player. The second launch has run no frames when this returns, so a test's
        // times count from the very start of the game.
        Launch();
        game->RunFor(kStartUp);
        OnboardingManager::SetCurrentStep(step);
        game->Quit();
        Launch();
    }
    // Shares its name with the type from the test support. Tutorial::Played still means the type,
    // because the lookup of a name before :: skips functions.
    static OnboardingManager& Tutorial() { return *OnboardingManager::Instance; }
    static UIOnBoardingScreen& Screen() { return *Tutorial().myUIOnBoardingScreen; }
    // The focus entry on screen, or "".
    static std::string FocusShown() {
        // There is no entry when no mask is up or after it was hidden; the empty string lets tests
        // compare names without a null check.
        const auto* entry = Screen().currentEventForFocusMasks();
        return entry ? entry->name : "";
    }
    // Events gathered by the present harness, so a relaunch starts again from an empty list.
    std::vector<std::string> Reported() const { return game->analytics().NamesStartingWith("Onboarding:"); }

    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    std::unique_ptr<GameHarness> game;
};

TEST_F(OnboardingGame, AFreshGameReportsItsStartAndAsksForTheAxe) {
    Launch();
    game->RunFor(kStartUp);
    EXPECT_EQ(Reported(), std::vector<std::string>{"Onboarding:0.3:0_OnboardingStarted"});
    // The start is reported and passed within the start-up, so the step waiting after half a
    // second is already the axe.
    EXPECT_EQ(OnboardingManager::GetCurrentStep(), OnboardingManager::AxeCollected);
    EXPECT_FALSE(Tutorial().UpgradeCraftButtonUI->activeSelf()) << "the upgrade button waits for step 4";
    // Reaches 1.1 s, when the mask over the axe is up and input is locked. The next run goes to
    // 2.6 s, by which time both have ended on their own.
    game->RunFor(0.6);
    EXPECT_EQ(FocusShown(), OnboardingManager::kDisplayAxe);
    EXPECT_FALSE(game->scene().eventSystem().enabled()) << "input waits until the axe was shown";
    game->RunFor(1.5);
    EXPECT_TRUE(game->scene().eventSystem().enabled());
    EXPECT_EQ(FocusShown(), "");

    // Then the way to the axe stays shown: the arrow over it, the hand sliding from the card.
    const ToolCollectible& axe = *Tutorial().axeToolCollectible;
    ASSERT_TRUE(ArrowTutorial::Instance->IsShown());
    const engine::Vec3 arrow = ArrowTutorial::Instance->transform().position();
    // Only x and z are compared, because the arrow hovers above the axe.
    EXPECT_NEAR(arrow.x, axe.transform().position().x, 1e-3f);
    EXPECT_NEAR(arrow.z, axe.transform().position().z, 1e-3f);
    const UIOnboardingHand& hand = *UIManager::Instance->UiOnboardingHand();
    EXPECT_TRUE(hand.IsShown());
    EXPECT_EQ(hand.lastTrigger(), "Hold");

    // While the card is dragged the message steps out of its way.
    testing_support::Finger finger(*game);
    const engine::RectTransform& card =
        *DeckManager::Instance->Cards().front()->backgroundImage->GetComponent<engine::RectTransform>();
    // Corners 0 and 2 lie opposite each other, so their average is the middle of the card. It is
    // converted from canvas to screen units because the finger works in those.
    const engine::Vec2 from =
        *card.canvas()->CanvasToScreen((card.CanvasCorners()[0] + card.CanvasCorners()[2]) * 0.5f);
    // Leaves the finger down, so the checks that follow see the card in mid-drag. Release then
    // brings the message back.
    finger.DragTo(from, from + engine::Vec2(0.0f, -300.0f), 15);
    EXPECT_TRUE(MessageHub::Instance->heldAside());
    EXPECT_EQ(DrawnBelow(MessageHub::Instance->gameObject()), "") << "nothing of the message is drawn";
    finger.Release();
    EXPECT_FALSE(MessageHub::Instance->heldAside());
    EXPECT_TRUE(MessageHub::Instance->IsShown());

    // Reports the first mission as done directly, which is enough to end the axe step and take its
    // arrow and hand away.
    Tutorial().MissionCompleted(0);
    game->RunFor(0.5);
    EXPECT_FALSE(ArrowTutorial::Instance->IsShown());
    EXPECT_FALSE(hand.IsShown());
}

TEST_F(OnboardingGame, StepThreeShowsTheTreeAndSaysToBuildWhileTheFirstVillagerIsFull) {
    LaunchAtStep(OnboardingManager::HarvestedFirstTree);
    game->RunFor(kStartUp + 1.2);
    const HarvestableObject& tree = *Tutorial().harvestableObjectTree;
    const UIOnboardingHand& hand = *UIManager::Instance->UiOnboardingHand();
    ResourceDataInventorySO& wood = *Tutorial().villager001WoodInventory;
    // Empties the stock whatever the villager had gathered so far, so the step is seen first with
    // room to spare.
    wood.RemoveResource(wood.GetInventoryCount());
    game->RunFor(0.2);
    // The tree has to be untouched here, so that the changes of message below follow from the
    // villager's stock alone.
    ASSERT_FALSE(tree.HasBeenHit());
    EXPECT_EQ(MessageHub::Instance->mainText->text(), "HARVEST THE TREE");
    EXPECT_TRUE(ArrowTutorial::Instance->IsShown());
    EXPECT_NEAR(ArrowTutorial::Instance->transform().position().x, tree.transform().position().x, 1e-3f);
    EXPECT_TRUE(hand.IsShown());

    // Full, he harvests nothing more: the message points at the build button instead.
    wood.AddResource(50);
    game->RunFor(0.3);
    EXPECT_EQ(MessageHub::Instance->mainText->text(), "YOUR VILLAGER IS FULL");
    EXPECT_EQ(MessageHub::Instance->smallText->text(), "TAP THE BUILD BUTTON");
    EXPECT_FALSE(hand.IsShown());
    // Leaves one unit rather than none: the message must turn back as soon as he is no longer
    // full, not just when he is empty.
    wood.RemoveResource(wood.GetInventoryCount() - 1);
    game->RunFor(0.3);
    EXPECT_EQ(MessageHub::Instance->mainText->text(), "HARVEST THE TREE");
}

// A fresh player often meets step 3 with a villager who has cut into the tree and is full already:
// the message still says how to go on.
TEST_F(OnboardingGame, StepThreeWithTheVillagerFullFromTheTreeSaysToBuild) {
    LaunchAtStep(OnboardingManager::HarvestedFirstTree);
    game->RunFor(kStartUp + 1.2);
    const HarvestableObject& tree = *Tutorial().harvestableObjectTree;
    const Villager& villager = *DeckManager::Instance->Cards().front()->GetVillagerReference();
    // Lets the villager work by himself and looks every quarter second, for at most 120 turns or
    // 30 s. The assertion after the loop tells a real success from running out of time.
    for (int i = 0; i < 120 && !(tree.HasBeenHit() && villager.IsInventoryFull()); ++i)
        game->RunFor(0.25);
    ASSERT_TRUE(tree.HasBeenHit() && villager.IsInventoryFull());
    game->RunFor(0.3);
    // Filling up must not move the tutorial on, or the message would belong to another step.
    ASSERT_EQ(OnboardingManager::GetCurrentStep(), OnboardingManager::HarvestedFirstTree);
    EXPECT_TRUE(MessageHub::Instance->IsShown());
    EXPECT_EQ(MessageHub::Instance->mainText->text(), "YOUR VILLAGER IS FULL");
    EXPECT_EQ(MessageHub::Instance->smallText->text(), "TAP THE BUILD BUTTON");
}

// On every phone shape the message leaves the axe and the tree in sight, with the arrow over them.
TEST_F(OnboardingGame, TheMessageNeverHidesThePlaceTheArrowPointsAt) {
    // Two upright screens and one on its side, since a message that clears the arrow on a tall
    // screen may cover it on a wide one.
    for (const engine::Vec2 screen :
         {engine::Vec2(720.0f, 1280.0f), engine::Vec2(540.0f, 960.0f), engine::Vec2(1280.0f, 720.0f)}) {
        for (const int step : {OnboardingManager::AxeCollected, OnboardingManager::HarvestedFirstTree}) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " at step " << step);
            // A new store for each combination, so no step or progress carries over from the
            // previous one. A fresh game gets to the axe step by itself, which is why that case
            // needs a single launch.
            prefs = engine::Prefs::InMemory();  // a player's first launch on this phone
            if (step == OnboardingManager::AxeCollected)
                Launch();
            else
                LaunchAtStep(step);
            // The input's screen and the camera's viewport get the same size before the first
            // frame. If they differed, the message's rectangle and the projected points could not
            // be compared.
            game->scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(screen));
            game->scene().mainCamera()->viewport = screen;
            // Past the axe's mask; at the tree, before the villager is full and the message turns
            // to the build button.
            game->RunFor(step == OnboardingManager::AxeCollected ? 6.0 : kStartUp + 1.2);
            ASSERT_TRUE(ArrowTutorial::Instance->IsShown());
            const engine::Vec3 over = ArrowTutorial::Instance->transform().position();
            const engine::Camera& camera = *game->scene().mainCamera();
            // The arrow's point lowered to the ground, which is the place it marks. Both the place
            // and the arrow must stay clear of the message.
            const engine::Vec3 place = camera.WorldToScreenPoint(engine::Vec3(over.x, 0.0f, over.z));
            const engine::Vec3 arrow = camera.WorldToScreenPoint(over);
            const auto message = testing_support::OnScreen(MessageHub::Instance->gameObject());
            // OnScreen gives an optional, so this also makes sure that there is a message to
            // measure before it is dereferenced.
            ASSERT_TRUE(message.has_value());
            EXPECT_TRUE(message->Inside(screen)) << message->Describe();
            for (const engine::Vec3& seen : {place, arrow}) {
                // A point exactly on the message's edge counts as covered.
                EXPECT_FALSE(message->min.x <= seen.x && seen.x <= message->max.x &&
                             message->min.y <= seen.y && seen.y <= message->max.y)
                    << "the message " << message->Describe() << " lies over (" << seen.x << ", " << seen.y
                    << ")";
            }
        }
    }
}

TEST_F(OnboardingGame, AStoredStepFourShowsTheUpgradeButtonAtOnceAndLeadsToTheCraftTabAfterItsWait) {
    LaunchAtStep(OnboardingManager::BuiltFireplaceLevel1);
    // The step is resumed 0.2 s into the start-up, so at 0.25 s its button is already there. The
    // mask follows one second after that, at about 1.2 s, so it is missing at 1.05 s and up at
    // 1.35 s.
    game->RunFor(0.25);
    EXPECT_TRUE(Tutorial().UpgradeCraftButtonUI->activeSelf());
    game->RunFor(0.8);
    EXPECT_EQ(FocusShown(), "") << "the routine starts again from its one-second wait";
    game->RunFor(0.3);
    EXPECT_EQ(FocusShown(), OnboardingManager::kShowCraftTab);
}

TEST_F(OnboardingGame, TheUpgradeButtonOpensOnTheTabTheTutorialLeadsToEvenWithUpgradesAffordable) {
    // Taps the middle of the upgrade button through the screen and gives the panel 0.3 s to open.
    // It looks the button up at each call, so it serves both launches below.
    const auto tapUpgradeButton = [this] {
        testing_support::Finger finger(*game);
        const engine::RectTransform& button = *Tutorial().UpgradeCraftButtonUIReference;
        const auto corners = button.CanvasCorners();
        finger.Tap(*button.canvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f));
        game->RunFor(0.3);
    };
    LaunchAtStep(OnboardingManager::BuiltWoodReserveLevel1);
    game->RunFor(kStartUp);
    // Makes upgrades affordable, the case in which the button might open on the upgrade list
    // instead of the tab the tutorial needs.
    MoneyManager::Instance->AddMoney(100000, false, true);
    game->RunFor(1.0);
    ASSERT_EQ(FocusShown(), OnboardingManager::kShowCraftTab);
    // Without an affordable upgrade on the list the test would pass without trying anything, so
    // this is asserted before the tap.
    ASSERT_GT(UIUpgradeCraftTab::Instance->shownCount(), 0) << "upgrades are affordable";
    tapUpgradeButton();
    EXPECT_TRUE(Tutorial().CraftPanelTab->isSelected()) << "the build list, where its entry shows";
    EXPECT_EQ(FocusShown(), OnboardingManager::kShowFirstCraft);

    // Step 7 leads to the upgrade list; once its upgrade is bought the mask has nothing to show.
    LaunchAtStep(OnboardingManager::UpgradedInventory);
    game->RunFor(kStartUp);
    MoneyManager::Instance->AddMoney(100000, false, true);
    game->RunFor(1.0);
    tapUpgradeButton();
    EXPECT_TRUE(Tutorial().UpgradePanelTab->isSelected());
    ASSERT_EQ(FocusShown(), OnboardingManager::kShowInventoryUpgrade);
    // Missions count from 0, so index 6 is the seventh, the one that belongs to step 7.
    UpgradeData* upgrade = MissionManager::Instance->GetCurrentMissionData(6)->Upgrade();
    ASSERT_NE(upgrade, nullptr);
    // Bought directly, without a tap, so the mask has to notice the purchase itself and cannot
    // rely on a press of its button.
    upgrade->Buy();
    game->RunFor(0.5);
    EXPECT_EQ(FocusShown(), "");
    EXPECT_FALSE(Tutorial().IsCompleted()) << "its mission, still to come, finishes the tutorial";
}

TEST_F(OnboardingGame, ALevelUpArrivingWhileTheMaskPointsAtTheUpgradeButtonCanBeClaimedAndTheStepGoesOn) {
    // A new level may come with the step that locks input on the upgrade button: the popup covers
    // that button, so its own claim must take the tap, or nothing on the screen answers.
    const auto centre = [](const engine::RectTransform& rect) {
        const auto corners = rect.CanvasCorners();
        return *rect.canvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
    };
    // The three steps here that put the mask on the upgrade button, each started from a launch of
    // its own.
    for (const int step : {OnboardingManager::BuiltFireplaceLevel1, OnboardingManager::BuiltWoodReserveLevel1,
                           OnboardingManager::UpgradedInventory}) {
        SCOPED_TRACE(step);
        LaunchAtStep(step);
        // At 1.5 s the resumed step's one-second wait is over, so the mask is already up when the
        // popup arrives. That order is what the test is about.
        game->RunFor(kStartUp + 1.0);
        ASSERT_EQ(FocusShown(), OnboardingManager::kShowCraftTab);
        UILevelUpPopup& popup = *UILevelUpPopup::Instance;
        // Shows the popup directly, with no rewards listed, so no real level has to be earned.
        popup.Show(2, {});
        game->RunFor(0.6);
        ASSERT_TRUE(popup.IsShown());
        testing_support::Finger finger(*game);
        finger.Tap(centre(*popup.claimButton));
        game->RunFor(0.6);
        EXPECT_FALSE(popup.IsShown()) << "the claim took the tap";
        // With the popup gone, the same button has to answer again, which shows that the claim did
        // not leave input locked.
        finger.Tap(centre(*Tutorial().UpgradeCraftButtonUIReference));
        game->RunFor(0.3);
        // What comes next differs from step to step, so the check is just that the mask has moved
        // on from the button.
        EXPECT_NE(FocusShown(), OnboardingManager::kShowCraftTab) << "the upgrade button opened its panel";
    }
}

TEST_F(OnboardingGame, StepTwoWaitsHalfASecondWhenResumedAndAQuarterInPlay) {
    LaunchAtStep(OnboardingManager::CollectedMissionReward);
    // At 0.6 s the mask is not due yet: resumed at 0.2 s plus a half-second wait makes 0.7 s. The
    // next run reaches 0.8 s, just past it.
    game->RunFor(0.2 + 0.4);  // the step is resumed a fifth of a second into the start-up
    EXPECT_EQ(FocusShown(), "");
    game->RunFor(0.2);
    EXPECT_EQ(FocusShown(), OnboardingManager::kShowCollectMissionReward);

    // Goes back to the axe step on the same store, so that the next step is entered by play and
    // not by resuming. The wait is then 0.25 s: nothing at 0.2 s, the mask at 0.3 s.
    LaunchAtStep(OnboardingManager::AxeCollected);
    game->RunFor(kStartUp + 2.0);
    Tutorial().MissionCompleted(0);
    EXPECT_EQ(OnboardingManager::GetCurrentStep(), OnboardingManager::CollectedMissionReward);
    game->RunFor(0.2);
    EXPECT_EQ(FocusShown(), "");
    game->RunFor(0.1);
    EXPECT_EQ(FocusShown(), OnboardingManager::kShowCollectMissionReward);
}

TEST_F(OnboardingGame, StepThreeWithTheTreeUsedUpRaisesItsHarvestAndEnds) {
    LaunchAtStep(OnboardingManager::HarvestedFirstTree);
    game->RunFor(kStartUp);
    HarvestableObject* tree = Tutorial().harvestableObjectTree.get();
    ASSERT_NE(tree, nullptr);
    // Empties the tree during the step's opening wait. Each call asks for all that is left, and
    // the loop goes on until nothing remains.
    while (tree->CurrentAmount() > 0)
        tree->HarvestResource(tree->transform(), tree->CurrentAmount());
    // Subscribed after the tree was emptied, so the harvest counted here is the one the tutorial
    // step raises when it finds the tree used up, not one from the loop above.
    int trees = 0;
    World::Current->heartholdWorldInstance()->OnHarvested.Subscribe(
        [&trees](HarvestableObjectTypeEnum type, int) { trees += type == HarvestableObjectTypeEnum::Tree; });
    game->RunFor(1.0);
    EXPECT_EQ(trees, 1);
    EXPECT_FALSE(MessageHub::Instance->IsShown());
}

TEST_F(OnboardingGame, HandlersAtAnotherStepDoNothing) {
    LaunchAtStep(OnboardingManager::HarvestedFirstTree);
    game->RunFor(kStartUp);
    game->analytics().Clear();
    // The rows run in order on one game, so each starts from the step the row before left. At step
    // 3, calls for missions 0, 2 and 6 change nothing. Completing mission 1 reports the step but
    // stays on 3; claiming its reward moves to 4. Repeating either call at step 4 does nothing. A
    // null report means no event is expected.
    const struct {
        bool completed;
        int mission;
        int stepAfter;
        const char* reported;
    } calls[] = {
        {true, 0, 3, nullptr},
        {false, 0, 3, nullptr},
        {false, 2, 3, nullptr},
        {true, 6, 3, nullptr},
        {true, 1, 3, "Onboarding:0.3:3_HarvestedFirstTree"},
        {false, 1, 4, nullptr},
        {false, 1, 4, nullptr},
        {true, 1, 4, nullptr},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(std::to_string(call.mission));
        // Cleared before each call, so that the comparison sees the events of this row alone.
        game->analytics().Clear();
        if (call.completed) {
            Tutorial().MissionCompleted(call.mission);
        } else {
            Tutorial().MissionRewardClaimed(call.mission);
        }
        EXPECT_EQ(OnboardingManager::GetCurrentStep(), call.stepAfter);
        EXPECT_EQ(Reported(),
                  call.reported ? std::vector<std::string>{call.reported} : std::vector<std::string>{});
    }
}

TEST_F(OnboardingGame, AStoredStepFiveReportsTheFirstLevelUpASecondAfterStartAndMovesOn) {
    LaunchAtStep(OnboardingManager::FirstLevelUp);
    // The step is resumed at 0.2 s and reports one second later, at about 1.2 s. The two runs stop
    // on either side of that, at 1.1 s and 1.3 s.
    game->RunFor(1.1);
    EXPECT_TRUE(Reported().empty());
    game->RunFor(0.2);
    EXPECT_EQ(Reported(), std::vector<std::string>{"Onboarding:0.3:5_FirstLevelUp"});
    EXPECT_EQ(OnboardingManager::GetCurrentStep(), OnboardingManager::BuiltWoodReserveLevel1);
}

TEST_F(OnboardingGame, TheLastMissionOfTheTutorialFinishesItForGood) {
    LaunchAtStep(OnboardingManager::UpgradedInventory);
    game->RunFor(kStartUp);
    std::vector<int> started;
    // Collects the steps that start from here on. Exactly one is expected, the closing step 8, so
    // a handler that ran twice would show as a second entry.
    Tutorial().OnBoardingStepStarted.Subscribe([&started](int step) { started.push_back(step); });
    EXPECT_FALSE(Tutorial().IsCompleted());
    Tutorial().MissionCompleted(6);
    EXPECT_EQ(OnboardingManager::GetCurrentStep(), OnboardingManager::OnboardingCompleted);
    EXPECT_TRUE(Tutorial().IsCompleted());
    EXPECT_EQ(started, std::vector<int>{8});
    game->Quit();
    Launch();
    // Longer than any step's opening wait in these tests, so a tutorial that did start again would
    // have reported by now. The new harness has its own event list, so nothing from the first
    // launch is in it.
    game->RunFor(3.0);
    EXPECT_TRUE(game->analytics().NamesStartingWith("Onboarding:").empty())
        << "a finished tutorial never starts again";
}

TEST_F(OnboardingGame, TheTutorialEndsWithTheFirstWorldAndShowsNothingOverTheNext) {
    LaunchAtStep(OnboardingManager::UpgradedInventory);
    // Runs until the mask is really on screen, so that leaving the world has something to clear
    // away.
    game->RunFor(kStartUp + 1.5);
    ASSERT_EQ(FocusShown(), OnboardingManager::kShowCraftTab) << "the last step points at the upgrade button";

    GameManager::Instance->GoToNextWorld();
    game->RunFor(3.0);
    // Worlds are counted from 0, so index 1 is the second world.
    ASSERT_EQ(World::Current->Index(), 1);
    EXPECT_EQ(FocusShown(), "");
    EXPECT_TRUE(Tutorial().IsCompleted());
    // The button is held back early in the tutorial, so ending it must also leave the button in
    // place for the next world.
    EXPECT_TRUE(Tutorial().UpgradeCraftButtonUI->activeSelf());

    // A game stored in a later world with a step still pending starts without the tutorial too.
    OnboardingManager::SetCurrentStep(OnboardingManager::UpgradedInventory);
    game->Quit();
    Launch();
    game->RunFor(kStartUp + 3.0);
    ASSERT_EQ(World::Current->Index(), 1);
    EXPECT_EQ(FocusShown(), "");
    EXPECT_EQ(OnboardingManager::GetCurrentStep(), OnboardingManager::OnboardingCompleted);
}

TEST(OnboardingSwitch, ASkippedTutorialCountsAsCompletedFromTheStart) {
    GameHarness game;
    game.RunFor(kStartUp);
    // The stored step stays at 0: a skipped tutorial counts as completed without being moved
    // through its steps, so the step number alone does not tell whether it is over.
    EXPECT_EQ(OnboardingManager::GetCurrentStep(), 0);
    EXPECT_TRUE(OnboardingManager::Instance->IsCompleted());
    EXPECT_TRUE(game.analytics().NamesStartingWith("Onboarding:").empty());
}

// --- the focus mask ------------------------------------------------------------------------------

class FocusMaskTest : public UiFixture {
protected:
    // Builds the mask by hand: an overlay with the canvas group that fades, and under it the hole
    // and a content object that holds the text. The screen component is given handles to these
    // parts and two entries that differ in their name and in whether a press hides them.
    FocusMaskTest() {
        Make("mask", [this](engine::GameObject& o) {
            engine::GameObject& overlay = scene.CreateGameObject("overlay", &o.transform());
            overlay.AddComponent<engine::RectTransform>();
            group = &overlay.AddComponent<engine::CanvasGroup>();
            engine::GameObject& hole = scene.CreateGameObject("hole", &overlay.transform());
            holeRect = &hole.AddComponent<engine::RectTransform>();
            engine::GameObject& content = scene.CreateGameObject("content", &overlay.transform());
            content.AddComponent<engine::RectTransform>();
            engine::GameObject& textLayout = scene.CreateGameObject("text", &content.transform());
            textLayout.AddComponent<engine::RectTransform>();
            text = &textLayout.AddComponent<engine::Text>();
            screen = &o.AddComponent<UIOnBoardingScreen>();
            screen->focusParent = engine::Handle<engine::GameObject>(overlay);
            screen->focusParentCanvasGroup = engine::Handle<engine::CanvasGroup>(*group);
            screen->focusMaskParent = engine::Handle<engine::RectTransform>(*holeRect);
            screen->focusSubParent = engine::Handle<engine::GameObject>(content);
            screen->explanationTextLayout = engine::Handle<engine::GameObject>(textLayout);
            screen->explanationText = engine::Handle<engine::Text>(*text);
            UIOnBoardingScreen::EventForFocusMask entry;
            entry.name = "Here";
            entry.useText = true;
            // The doubled backslash leaves a backslash and the letter n in the string, as text
            // typed into data would have. The screen has to turn the pair into a real line break.
            entry.explanationText = "ONE\\nTWO";
            entry.anchoredPositionFocusMask = engine::Vec2(100.0f, 200.0f);
            // Added to the position above, so the hole belongs at (100 + 10, 200 - 5) = (110,
            // 195).
            entry.offsetFocusMask = engine::Vec2(10.0f, -5.0f);
            UIOnBoardingScreen::EventForFocusMask pressed = entry;
            pressed.name = "Press";
            pressed.hideWithInput = true;
            screen->eventForFocusMasks = {entry, pressed};
        });
        // The scene's input owns the backend; the pointer kept here is just for scripting touches
        // and is valid as long as that backend stays set.
        input = &scene.input().SetBackend(
            std::make_unique<engine::ScriptedInput>(engine::Vec2(1080.0f, 1920.0f)));
    }
    // One full press: a frame with the finger down and a frame with it up again, so the screen
    // gets to see both changes.
    void Press() {
        input->TouchDown(0, engine::Vec2(5.0f));
        Frame();
        input->TouchUp(0);
        Frame();
    }

    UIOnBoardingScreen* screen = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* holeRect = nullptr;
    engine::Text* text = nullptr;
    engine::ScriptedInput* input = nullptr;
};

TEST_F(FocusMaskTest, AnEntryShowsItsHoleAndTextAndFadesIn) {
    EXPECT_FALSE(screen->focusParent->activeSelf()) << "hidden from the start";
    screen->ShowFocusMask("Here");
    EXPECT_TRUE(screen->Shown());
    EXPECT_EQ(holeRect->anchoredPosition, engine::Vec2(110.0f, 195.0f));
    EXPECT_EQ(text->text(), "ONE\nTWO");
    // The 0.05 s on top covers the last frame of the fade, so the opacity has reached exactly 1.
    RunFor(UIOnBoardingScreen::kFadeInSeconds + 0.05);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    screen->HideFocusMask();
    // The overlay is switched off by the end of the fade-out, so the check waits that time and a
    // little more.
    RunFor(UIOnBoardingScreen::kFadeOutSeconds + 0.05);
    EXPECT_FALSE(screen->focusParent->activeSelf());
}

TEST_F(FocusMaskTest, AnUnknownNameOrAHideWithinTheDelayShowsNothing) {
    screen->ShowFocusMask("Nowhere");
    // Shown tells that a mask was asked for, not that anything is drawn: with a name that matches
    // no entry it is true while the overlay stays hidden.
    EXPECT_TRUE(screen->Shown());
    RunFor(0.5);
    EXPECT_FALSE(screen->focusParent->activeSelf());

    screen->ShowFocusMask("Here", 0.5f);
    RunFor(0.2);
    // Comes 0.2 s into a delay of 0.5 s. The run after it goes to 1.2 s, well past the moment the
    // mask was due, so a show that was still pending would be seen.
    screen->HideFocusMask();
    RunFor(1.0);
    EXPECT_FALSE(screen->Shown());
    EXPECT_EQ(screen->currentEventForFocusMasks(), nullptr);
    EXPECT_FALSE(screen->focusParent->activeSelf());
}

TEST_F(FocusMaskTest, AnEntryHiddenByInputIgnoresPressesInItsFirstMoments) {
    screen->ShowFocusMask("Press");
    // The first press falls about 0.1 s after the mask appears and must be ignored, so that a tap
    // already under way does not dismiss it unread. The second comes more than 0.4 s in and
    // counts.
    RunFor(0.1);
    Press();
    EXPECT_NE(screen->currentEventForFocusMasks(), nullptr) << "too early";
    RunFor(0.3);
    Press();
    EXPECT_EQ(screen->currentEventForFocusMasks(), nullptr);
    EXPECT_FALSE(screen->Shown());
}

// --- the first-upgrade tutorial -------------------------------------------------------------------

TEST(UpgradeTutorial, StartsOnlyWhileNoFirstWorldUpgradeWasBought) {
    GameHarness game(engine::Prefs::InMemory(), HEARTHOLD_CONTENT_DIR, Tutorial::Played);
    game.RunFor(kStartUp);
    UpgradeOnboarding& tutorial = *UpgradeOnboarding::Instance;
    EXPECT_TRUE(tutorial.running()) << "a fresh world starts it";
    // Marks an upgrade of the first world as bought without paying. The 3 s after it give the
    // running tutorial time to end.
    game.content().worlds.at(0).upgrades.at(0)->ForceUpgrade();
    game.RunFor(3.0);
    // Asks for the start again by hand: with an upgrade bought, the request itself has to be
    // turned down.
    tutorial.StartFromUpgradeManager();
    game.RunFor(3.0);
    EXPECT_FALSE(tutorial.running());
}

TEST(UpgradeTutorial, NeverLeadsToALaterWorldsUpgrades) {
    const std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    // Gives plenty of money first, since an upgrade within reach is what the tutorial would lead
    // to, then waits 3 s and checks that it is neither running nor showing a mask.
    const auto expectNothingShown = [](GameHarness& game) {
        MoneyManager::Instance->AddMoney(100000);
        game.RunFor(3.0);
        EXPECT_FALSE(UpgradeOnboarding::Instance->running());
        EXPECT_EQ(OnboardingManager::Instance->myUIOnBoardingScreen->currentEventForFocusMasks(), nullptr);
    };
    {
        // This game lives in a block of its own, so it is destroyed before the second one is built
        // on the same store.
        GameHarness game(prefs, HEARTHOLD_CONTENT_DIR, Tutorial::Played);
        game.RunFor(kStartUp);
        // The tutorial has to be running before the world changes, or the test would not show that
        // the change stops it.
        ASSERT_TRUE(UpgradeOnboarding::Instance->running());
        GameManager::Instance->GoToNextWorld();
        game.RunFor(3.0);
        ASSERT_EQ(World::Current->Index(), 1);
        expectNothingShown(game);
        game.Quit();
    }
    // The second launch starts directly in the later world, so this covers the start-up path,
    // where the first half covered the move between worlds.
    GameHarness again(prefs, HEARTHOLD_CONTENT_DIR, Tutorial::Played);
    again.RunFor(kStartUp);
    ASSERT_EQ(World::Current->Index(), 1) << "the stored game goes on in the later world";
    expectNothingShown(again);
}

}  // namespace
}  // namespace game
