// The autoplay player's part that follows the goals: level-ups, mission rewards and the tutorial.
#include <optional>
#include <vector>

#include "app/AutoplayPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoint.h"
#include "game/buildings/BuildingCraftSlotCanvas.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/CraftButton.h"
#include "game/buildings/CraftCanvas.h"
#include "game/map/HarvestableObject.h"
#include "game/map/ToolCollectible.h"
#include "game/onboarding/OnboardingManager.h"
#include "game/onboarding/UIOnBoardingScreen.h"
#include "game/progression/BuyButton.h"
#include "game/progression/MissionManager.h"
#include "game/progression/UILevelUpPopup.h"
#include "game/progression/UIMission.h"
#include "game/progression/UpgradeButton.h"
#include "game/progression/UpgradeCanvas.h"
#include "game/progression/UpgradeCraftCanvas.h"
#include "game/progression/UpgradeData.h"
#include "game/ui/UIManager.h"
#include "game/villagers/DeckManager.h"
#include "game/villagers/OptionCard.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerHarvestingSystem.h"
#include "game/villagers/VillagersManager.h"

namespace app {
namespace {

// Counted down by Tick before it chooses anything new, so it has to cover the press, the release
// one frame later and a frame for the click to take effect. A smaller value would let a second
// touch start before the first has played out.
constexpr int kGoalTapFrames = 3;
constexpr int kGoalFinger = 0;

bool ActiveInHierarchy(const engine::GameObject& object) {
    return object.activeInHierarchy();
}

constexpr int kInventoryMission = 6;             ///< the tutorial's last mission: an upgrade of its own
constexpr double kTutorialErrandSeconds = 15.0;  ///< the villager's while to get there before a new drag
constexpr float kBesideTree = 1.5f;              ///< metres from a tree's trunk to walkable ground

// The card of the villager the tutorial follows: the first one.
const game::OptionCard* FirstVillagerCard() {
    const game::DeckManager* deck = game::DeckManager::Instance;
    const game::VillagersManager* villagers = game::VillagersManager::Current();
    const std::vector<game::Villager*> all =
        villagers ? villagers->Villagers() : std::vector<game::Villager*>{};
    // The check for an empty list has to come before the loop, because all.front() on an empty
    // vector is undefined behaviour. Callers read null as "no card to drag" and send nobody.
    if (!deck || all.empty())
        return nullptr;
    for (const game::OptionCard* card : deck->Cards()) {
        if (card->GetVillagerReference() == all.front())
            return card;
    }
    return nullptr;
}

bool PanelOpen() {
    const game::UpgradeCraftCanvas* panel = game::UpgradeCraftCanvas::Instance;
    return panel && panel->PanelState();
}

// Takes null, so callers can hand over an unset reference without checking it first. Null comes
// back both for a missing component and for one whose object has no rect.
const engine::RectTransform* RectOf(const engine::Component* component) {
    return component ? component->GetComponent<engine::RectTransform>() : nullptr;
}

// The build control of the craft entry the tutorial shows: the request to build now.
const engine::RectTransform* CurrentCraftControl() {
    const game::BuildingManager* buildings = game::BuildingManager::Current();
    const game::CraftCanvas* list =
        game::UpgradeCraftCanvas::Instance
            ? game::UpgradeCraftCanvas::Instance->scene().FindFirst<game::CraftCanvas>()
            : nullptr;
    if (!buildings || !list)
        return nullptr;
    // The cast turns a negative index into a huge unsigned number, so the one bounds check below
    // turns away both "no current request" values below zero and indices past the end of the list.
    const auto index = static_cast<std::size_t>(buildings->CurrentRequestIndex());
    if (index >= list->_buildingCraftSlotCanvasList.size())
        return nullptr;
    const game::BuildingCraftSlotCanvas* slot = list->_buildingCraftSlotCanvasList[index].get();
    return slot ? RectOf(slot->myCraftButton.get()) : nullptr;
}

// The buy control of the upgrade the tutorial's last mission asks for, with its track.
std::pair<const engine::RectTransform*, const game::UpgradeData*> InventoryUpgradeControl() {
    const game::MissionManager* missions = game::MissionManager::Instance;
    const game::MissionData* mission =
        missions ? missions->GetCurrentMissionData(kInventoryMission) : nullptr;
    const game::UpgradeCanvas* list = game::UpgradeCanvas::Instance;
    // A mission without an upgrade has to stop here: its null would otherwise equal the
    // myUpgradeData of a row that has none, and that row's control would be returned.
    if (!mission || !mission->Upgrade() || !list)
        return {nullptr, nullptr};
    for (const auto& row : list->upgradeButtonLists) {
        // Matched by the address of the upgrade data, not by title or place in the list. The
        // control can still be null when the row has no buy button, so the caller checks both
        // halves of the pair.
        if (row && row->myUpgradeData == mission->Upgrade())
            return {RectOf(row->myBuyButton.get()), row->myUpgradeData};
    }
    return {nullptr, nullptr};
}

}  // namespace

// Queues the touch and returns at once; the press and release play out over the following frames.
// False means the element has no centre on the screen, and then nothing was queued, noted or
// timed, so the caller is free to try something else in the same turn.
bool AutoplayPlayer::TapElement(const engine::RectTransform& rect, const std::string& what) {
    const std::optional<engine::Vec2> at = engine::ScreenCentreOf(rect);
    if (!at)
        return false;
    // A finger, as on a phone: once lifted it hovers nothing, so idle frames hit-test no interface.
    input_->TouchDown(kGoalFinger, *at);
    // Puts the release in a later frame than the press. Both in one frame would leave the
    // interface no frame in which the finger is down.
    input_->NextFrame();
    input_->TouchUp(kGoalFinger);
    tapFramesLeft_ = kGoalTapFrames;
    Acted(what);
    return true;
}

// The level-up popup is tried before the mission reward, and one tap ends the turn. A popup whose
// claim button is unset or cannot be tapped does not block the rest: control falls through to the
// reward.
bool AutoplayPlayer::FollowGoals() {
    if (const game::UILevelUpPopup* popup = game::UILevelUpPopup::Instance; popup && popup->IsShown()) {
        if (const engine::RectTransform* claim = popup->claimButton.get();
            claim && TapElement(*claim, "level-up claim")) {
            Note("level-up claimed");
            return true;
        }
    }
    const game::UIManager* registry = game::UIManager::Instance;
    const game::UIMission* mission = registry ? registry->UiMission() : nullptr;
    // Both flags are needed: shown alone would have the player tap the same reward again on later
    // turns after it has been claimed.
    if (mission && mission->rewardShown() && !mission->rewardClaimed()) {
        const engine::GameObject* reward = mission->rewardParent.get();
        if (reward && ActiveInHierarchy(*reward)) {
            if (const auto* rect = reward->GetComponent<engine::RectTransform>();
                rect && TapElement(*rect, "mission reward")) {
                Note("mission reward claimed");
                return true;
            }
        }
    }
    return false;
}

// Picks a place from the current step, then drags the first villager's card there. It gives way
// while a card is already being dragged or the event system is off, since a new drag could not be
// carried out properly then.
bool AutoplayPlayer::FollowTutorialErrand() {
    const game::OnboardingManager* tutorial = game::OnboardingManager::Instance;
    const game::DeckManager* deck = game::DeckManager::Instance;
    if (!tutorial || tutorial->IsCompleted() || !deck || deck->DraggingCard ||
        !scene().eventSystem().enabled())
        return false;
    // A negative time means no card has been sent yet. After a drag at 40.0 s the next is held
    // back until 55.0 s; returning false meanwhile leaves the turn to the other goals, so only
    // this errand waits.
    if (tutorialErrandAt_ >= 0.0 && clock().time() - tutorialErrandAt_ < kTutorialErrandSeconds)
        return false;
    std::optional<engine::Vec3> place;
    const char* what = "";
    const int step = game::OnboardingManager::GetCurrentStep();
    game::ToolCollectible* axe = tutorial->axeToolCollectible.get();
    // The step is named after what it waits for: it is current while the axe still lies there, so
    // the axe's own state is checked as well.
    if (step == game::OnboardingManager::AxeCollected && axe && !axe->HasBeenCollected()) {
        place = axe->transform().position();
        what = "axe";
    }
    const game::OptionCard* card = FirstVillagerCard();
    const game::Villager* villager = card ? card->GetVillagerReference() : nullptr;
    // A full villager harvests nothing: the build button empties him first. One already at work on
    // the tree is left to it.
    const game::HarvestableObject* tree = tutorial->harvestableObjectTree.get();
    const game::VillagerHarvestingSystem* work = villager ? villager->GetVillagerHarvestingSystem() : nullptr;
    if (step == game::OnboardingManager::HarvestedFirstTree && tree && tree->CurrentAmount() > 0 && work &&
        !villager->IsInventoryFull() && work->GetFirstResourceOfHarvestableObjects() != tree) {
        // Nobody walks where a tree stands: the card goes to the tree's fire side.
        const engine::Vec3 at = tree->transform().position();
        // Points from the tree to the world's origin along the ground. A tree at (6, 0, 8) is 10 m
        // away, so the card goes 1.5 m inward to (5.1, 0, 6.8). A tree within 1.5 m of the origin
        // keeps its own position, which also keeps a zero vector away from normalize.
        const engine::Vec3 inward(-at.x, 0.0f, -at.z);
        place = glm::length(inward) > kBesideTree ? at + glm::normalize(inward) * kBesideTree : at;
        what = "tree";
    }
    // The times below are set only once a drag was really queued. A place hidden by the interface
    // or behind the camera therefore costs no waiting time, and the next turn tries again.
    if (!place || !card || !DragCardTo(*card, *place))
        return false;
    tutorialErrandAt_ = clock().time();
    // Compared as text through std::string: comparing the two char pointers directly would depend
    // on whether equal literals share an address.
    if (what == std::string("axe")) {
        // The axe is a pick-up errand as well: no second card follows this one there.
        errand_ = engine::Handle<game::PickUp>(*axe);
        errandSentAt_ = tutorialErrandAt_;
    }
    Note(std::string("drag a card to the tutorial's ") + what);
    Acted("a card");
    return true;
}

// True ends the player's turn in Tick, whether a tap was queued or the right move is to wait. Each
// focus name has its own branch, and a branch that finds nothing to do falls through to the
// closing of the panel at the end.
bool AutoplayPlayer::FollowTutorial() {
    const game::UIOnBoardingScreen* screen = game::UIOnBoardingScreen::Instance;
    const auto* entry = screen ? screen->currentEventForFocusMasks() : nullptr;
    const game::OnboardingManager* tutorial = game::OnboardingManager::Instance;
    if (entry && tutorial) {
        const std::string& name = entry->name;
        const engine::RectTransform* upgradeButton = tutorial->UpgradeCraftButtonUIReference.get();
        // The open panel is answered with true before any tap. Otherwise the code would reach the
        // last line and close the very list the tutorial has just asked for.
        if (name == game::OnboardingManager::kShowCraftTab) {
            // Once the list is open the tutorial moves on by itself.
            return PanelOpen() ||
                   (upgradeButton && TapElement(*upgradeButton, "the tutorial's upgrade button"));
        }
        if (name == game::OnboardingManager::kShowFirstCraft && PanelOpen()) {
            const game::BuildingManager* buildings = game::BuildingManager::Current();
            // Looked up afresh each turn, since the current request and its slot can change. While
            // the request cannot be paid the result is true without a touch, which keeps the panel
            // open; the tap is made only once it can.
            const engine::RectTransform* control = CurrentCraftControl();
            // The villagers bring what it costs; the tutorial waits for it with the list open.
            if (buildings && control)
                return !buildings->CanPayCurrentRequest() ||
                       TapElement(*control, "the tutorial's craft entry");
        }
        if (name == game::OnboardingManager::kShowInventoryUpgrade) {
            const auto [control, track] = InventoryUpgradeControl();
            // Level 0 limits this to the first purchase. Once the track has reached level 1 the
            // branch no longer applies, and the panel is closed below even if the mask still shows
            // this focus.
            if (control && track && track->GetLevel() == 0 && track->IsBuyable()) {
                // Opening and buying take two turns: the first tap opens the panel, and a later
                // call, when the panel is open, taps the buy control.
                if (!PanelOpen())
                    return upgradeButton && TapElement(*upgradeButton, "the tutorial's upgrade button");
                if (TapElement(*control, "the tutorial's upgrade")) {
                    Note("upgrade " + track->publicNameTitle + " as the tutorial shows");
                    return true;
                }
            }
        }
    }
    // Reached with no tutorial focus at all as well, so a panel left open for any other reason is
    // closed here before Tick goes on to building.
    return PanelOpen() && CloseUpgradePanel();
}

// The list covers the build button: a player done with it closes it.
bool AutoplayPlayer::CloseUpgradePanel() {
    const game::UpgradeCraftCanvas* panel = game::UpgradeCraftCanvas::Instance;
    // The close control is found by its path below the panel, so renaming or moving either object
    // in the hierarchy makes this return false and leaves the panel open.
    const engine::Transform* close = panel ? panel->transform().Find("Window/Close") : nullptr;
    const engine::RectTransform* rect =
        close ? close->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    return rect && TapElement(*rect, "the upgrade list's close control");
}

bool AutoplayPlayer::GoalsPending() const {
    if (const game::UILevelUpPopup* popup = game::UILevelUpPopup::Instance; popup && popup->IsShown())
        return true;
    const game::MissionManager* missions = game::MissionManager::Instance;
    const game::MissionData* mission = missions ? missions->CurrentMissionData() : nullptr;
    const game::MissionManager::Data* data = missions ? missions->data() : nullptr;
    // Progress at or above the target counts even before the completed flag is set: 10 of 10 holds
    // the world back just as the flag does. Without mission or data nothing is pending.
    return mission && data &&
           (data->missionCompleted || data->missionProgressionValue >= mission->TargetCount());
}

bool AutoplayPlayer::TutorialHoldsUpgrades() const {
    const game::OnboardingManager* tutorial = game::OnboardingManager::Instance;
    return tutorial && !tutorial->IsCompleted();
}

}  // namespace app
