/*
 * Drives the tutorial as a stored step number with one routine per step. NextStep raises the
 * number and starts the matching routine, which puts up a focus mask, message, hand or arrow and
 * then waits. Mission events subscribed in OnFirstTick end most steps, while steps 0 and 5 move on
 * by themselves after a delay. Nothing stops an old routine when the number changes, so routines
 * compare it with their own step after waiting. Finish stores step 8, from the last mission or
 * when a later world begins first.
 */
#include "game/onboarding/OnboardingManager.h"

#include <limits>
#include <optional>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/buildings/BigButtonSystem.h"
#include "game/buildings/BuildingCraftSlotCanvas.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/CraftCanvas.h"
#include "game/core/GameManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/map/HarvestableObject.h"
#include "game/map/ToolCollectible.h"
#include "game/onboarding/ArrowTutorial.h"
#include "game/onboarding/MessageHub.h"
#include "game/onboarding/UIOnBoardingScreen.h"
#include "game/onboarding/UIOnboardingHand.h"
#include "game/persistence/GameAction.h"
#include "game/persistence/SaveManager.h"
#include "game/progression/MissionManager.h"
#include "game/progression/UIMission.h"
#include "game/progression/UpgradeButton.h"
#include "game/progression/UpgradeCanvas.h"
#include "game/progression/UpgradeCraftCanvas.h"
#include "game/progression/UpgradeData.h"
#include "game/services/StudioAnalytics.h"
#include "game/ui/PanelTab.h"
#include "game/ui/UIManager.h"
#include "game/villagers/DeckManager.h"
#include "game/villagers/OptionCard.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagersManager.h"

namespace game {

OnboardingManager* OnboardingManager::Instance = nullptr;

namespace {

constexpr double kPoll = 0.1;
constexpr int kFirstWorld = 0;
constexpr int kInventoryMission = 6;  ///< the mission whose completion ends the tutorial

// A missing panel counts as closed, so the polls that wait for it go on waiting until the step
// moves on.
bool PanelOpen() {
    const UpgradeCraftCanvas* panel = UpgradeCraftCanvas::Instance;
    return panel && panel->PanelState();
}

void SetInput(bool on) {
    if (GameManager* manager = GameManager::Instance) {
        if (on) {
            manager->EnableInputs();
        } else {
            manager->DisableInput();
        }
    }
}

VillagersManager* Villagers() {
    HeartholdWorldInstance* registry = World::Current ? World::Current->heartholdWorldInstance() : nullptr;
    return registry ? registry->villagersManager() : nullptr;
}

// The card the hand starts from, the wood inventory and the "full" check all take the front of
// this list, so the guidance speaks of one villager.
Villager* FirstVillager() {
    const VillagersManager* villagers = Villagers();
    const std::vector<Villager*> all = villagers ? villagers->Villagers() : std::vector<Villager*>{};
    return all.empty() ? nullptr : all.front();
}

// Finds the card by the villager it refers to, passing over cards without a background image. On
// null, PointCardDragAt still shows the arrow but moves no hand.
const engine::RectTransform* CardOf(const Villager* villager) {
    const DeckManager* deck = DeckManager::Instance;
    if (!deck || !villager)
        return nullptr;
    for (const OptionCard* card : deck->Cards()) {
        if (card->GetVillagerReference() == villager && card->backgroundImage)
            return card->backgroundImage->GetComponent<engine::RectTransform>();
    }
    return nullptr;
}

// A full villager harvests nothing more until the build button spends what he carries.
bool FirstVillagerWaitsForBuild() {
    // All of these must hold. A full villager with no build request, or with too few resources for
    // it, gets no build message, because tapping the button would not help him.
    const Villager* first = FirstVillager();
    const BigButtonSystem* button = BigButtonSystem::Instance;
    return first && first->IsInventoryFull() && button && button->hasRequest() && button->HasEnoughResource();
}

}  // namespace

// --- lifecycle -------------------------------------------------------------------------------------

void OnboardingManager::OnCreate() {
    // A second manager stops before the base class setup and never becomes Instance, which also
    // keeps OnFirstTick from subscribing it to the missions.
    if (Instance)
        return;
    Instance = this;
    WorldBehaviour::OnCreate();
    if (GameManager* manager = GameManager::Instance; manager && !manager->onboarding)
        manager->onboarding = this;
}

// The mission chain is made beside the tutorial; its events are what move the steps on.
void OnboardingManager::OnFirstTick() {
    MissionManager* missions = MissionManager::Instance;
    if (!missions || Instance != this)
        return;
    // The handle lets OnDestroy unsubscribe from this same manager, and reads null if that manager
    // was destroyed first.
    missions_ = engine::Handle<MissionManager>(*missions);
    completedToken_ = missions->OnMissionCompleted.Subscribe([this](int index) { MissionCompleted(index); });
    claimedToken_ =
        missions->OnMissionRewardClaimed.Subscribe([this](int index) { MissionRewardClaimed(index); });
    if (DeckManager* deck = DeckManager::Instance) {
        deck_ = engine::Handle<DeckManager>(*deck);
        // The hub is looked up at each event rather than captured, so one that is created later or
        // already gone is handled.
        auto holdMessage = [](bool aside) {
            if (MessageHub* hub = MessageHub::Instance)
                hub->SetHeldAside(aside);
        };
        dragToken_ = deck->OnDragAndPick.Subscribe([holdMessage] { holdMessage(true); });
        dropToken_ = deck->OnCardDropped.Subscribe([holdMessage] { holdMessage(false); });
        // A drag can end by a drop or by a cancel, and both must bring the message back; with the
        // drop alone, a cancelled drag would leave it hidden.
        cancelToken_ = deck->OnDragCanceled.Subscribe([holdMessage] { holdMessage(false); });
    }
}

void OnboardingManager::OnDestroy() {
    if (MissionManager* missions = missions_.get()) {
        missions->OnMissionCompleted.Unsubscribe(completedToken_);
        missions->OnMissionRewardClaimed.Unsubscribe(claimedToken_);
    }
    if (DeckManager* deck = deck_.get()) {
        deck->OnDragAndPick.Unsubscribe(dragToken_);
        deck->OnCardDropped.Unsubscribe(dropToken_);
        deck->OnDragCanceled.Unsubscribe(cancelToken_);
    }
    if (GameManager* manager = GameManager::Instance; manager && manager->onboarding == this)
        manager->onboarding = nullptr;
    WorldBehaviour::OnDestroy();
    if (Instance == this)
        Instance = nullptr;
}

void OnboardingManager::WorldBegin(World&) {
    if (EndedWithTheFirstWorld())
        return;
    TakeSceneReferences();
}

// The tutorial is the first world's: its steps point at that world's axe, tree, buildings and
// missions. A player who moves on before its last step has played past it, so it ends there and
// never shows its guidance over a later world.
bool OnboardingManager::EndedWithTheFirstWorld() {
    // Returns true here just for a tutorial already complete, and false in the first world or
    // without a world. With step 4 stored and world index 1, the code below runs and stores 8; the
    // next call then returns at this line, since 8 is above UpgradedInventory (7).
    if (!World::Current || World::Current->Index() == kFirstWorld || IsCompleted())
        return IsCompleted();
    if (UIOnBoardingScreen* screen = Screen())
        screen->HideFocusMask(0.0f);
    HideGuidance();
    // The tutorial may have hidden this button, early on or after the fireplace, and no later step
    // will show it again.
    ShowUpgradeCraftButton(true);
    Finish();
    return true;
}

// The tutorial's tree is the first villager's nearest one as the first world begins; its axe the
// world's axe pick-up.
void OnboardingManager::TakeSceneReferences() {
    if (!World::Current || World::Current->Index() != kFirstWorld)
        return;
    if (BuildingManager* buildings = BuildingManager::Current()) {
        fireplaceBuilding =
            engine::Handle<BuildingElement>(buildings->GetElementType(BuildingElementTypeEnum::Fireplace));
        woodReserveBuilding =
            engine::Handle<BuildingElement>(buildings->GetElementType(BuildingElementTypeEnum::WoodReserve));
    }
    // Without a villager the nearest tree is measured from the world's origin.
    engine::Vec3 from(0.0f);
    villager001WoodInventory = nullptr;
    if (const VillagersManager* villagers = Villagers()) {
        const std::vector<Villager*> all = villagers->Villagers();
        if (!all.empty()) {
            villager001WoodInventory = all.front()->GetResourceInventoryData(ResourceTypeEnum::Wood);
            from = all.front()->transform().position();
        }
    }
    float nearest = std::numeric_limits<float>::max();
    harvestableObjectTree.Reset();
    for (HarvestableObject* tree : scene().FindAll<HarvestableObject>()) {
        // Leaves out objects that are not trees, trees with nothing left to harvest, and trees
        // outside area 0.
        if (tree->HarvestableObjectType() != HarvestableObjectTypeEnum::Tree || tree->CurrentAmount() <= 0 ||
            tree->areaIndex() != 0)
            continue;
        const float distance = glm::length(tree->transform().position() - from);
        // The strict comparison keeps the first tree found when two are equally near.
        if (distance < nearest) {
            nearest = distance;
            harvestableObjectTree = engine::Handle<HarvestableObject>(*tree);
        }
    }
    axeToolCollectible.Reset();
    for (ToolCollectible* tool : scene().FindAll<ToolCollectible>(true)) {
        if (tool->toolType == ToolType::Axe)
            axeToolCollectible = engine::Handle<ToolCollectible>(*tool);
    }
}

// --- the counter -----------------------------------------------------------------------------------

int OnboardingManager::GetCurrentStep() {
    const SaveContainer* container = SaveManager::saveContainer();
    // Without a save document the tutorial reads as being at step 0.
    return container ? container->progression.onBoardingStep : 0;
}

// Stored at once: a step the mission chain moved past must not come back after a kill.
void OnboardingManager::SetCurrentStep(int step) {
    SaveContainer* container = SaveManager::saveContainer();
    if (!container)
        return;
    container->progression.onBoardingStep = step;
    // GameAction needs a scene, which is taken from the instance. Without one the document is
    // saved directly.
    if (!Instance) {
        SaveManager::Save(true);
        return;
    }
    // An action of its own, or a part of the claim that moved the step on: the document with the
    // new step is committed when the outermost action ends.
    const GameAction stored(Instance->scene());
}

bool OnboardingManager::IsCompleted() const {
    // Step 7 still counts as running, because the upgrade may not be bought yet; 8 is the first
    // number that passes.
    return skipOnboarding_ || GetCurrentStep() > UpgradedInventory;
}

// At start the stored step is run again unchanged; otherwise the number goes up by one before its
// routine starts. Stored step 3 resumes TreeRoutine on start, while a normal call at step 3 stores
// 4 and starts FireplaceRoutine.
void OnboardingManager::NextStep(bool calledOnStart) {
    if (calledOnStart && World::Current && World::Current->Index() != kFirstWorld) {
        EndedWithTheFirstWorld();
        return;
    }
    int step = GetCurrentStep();
    if (calledOnStart) {
        // The craft button stays hidden until the fireplace step: resuming at 3 hides it, resuming
        // at 4 or later shows it.
        ShowUpgradeCraftButton(step >= BuiltFireplaceLevel1);
    } else {
        SetCurrentStep(++step);
    }
    StartStepRoutine(step, calledOnStart);
}

// The resumed flag matters to the mission reward step alone, where it lengthens the first wait.
void OnboardingManager::StartStepRoutine(int step, bool resumed) {
    switch (step) {
        case OnboardingStarted:
            StartRoutine(BeginRoutine());
            break;
        case AxeCollected:
            StartRoutine(AxeRoutine());
            break;
        case CollectedMissionReward:
            StartRoutine(MissionRewardRoutine(resumed));
            break;
        case HarvestedFirstTree:
            StartRoutine(TreeRoutine());
            break;
        case BuiltFireplaceLevel1:
            StartRoutine(FireplaceRoutine());
            break;
        case FirstLevelUp:
            StartRoutine(FirstLevelUpRoutine());
            break;
        case BuiltWoodReserveLevel1:
            StartRoutine(WoodReserveRoutine());
            break;
        case UpgradedInventory:
            StartRoutine(InventoryUpgradeRoutine());
            break;
        // Step 8 has no routine, so starting a finished tutorial does nothing here.
        default:
            break;
    }
}

// Acts only when mission and step belong together; a completion arriving at another step is
// ignored. Mission 0 moves the step on at once and mission 6 ends the tutorial. Missions 1, 2 and
// 4 are just reported here, and their claimed reward moves the step on: completing mission 1 at
// step 3 leaves it at 3, and the claim makes it 4.
void OnboardingManager::MissionCompleted(int missionIndex) {
    const int step = GetCurrentStep();
    if (missionIndex == 0 && step == AxeCollected) {
        HideGuidance();
        Report("AxeCollected", AxeCollected);
        NextStep(false);
    } else if (missionIndex == 1 && step == HarvestedFirstTree) {
        Report("HarvestedFirstTree", HarvestedFirstTree);
    } else if (missionIndex == 2 && step == BuiltFireplaceLevel1) {
        Report("BuiltFireplaceLevel1", BuiltFireplaceLevel1);
    } else if (missionIndex == 4 && step == BuiltWoodReserveLevel1) {
        Report("BuiltWoodReserveLevel1", BuiltWoodReserveLevel1);
    } else if (missionIndex == 6 && step == UpgradedInventory) {
        Report("UpgradedInventory", UpgradedInventory);
        // InventoryUpgradeRoutine leaves the mask alone once its step is over, so it has to be
        // taken down here.
        if (UIOnBoardingScreen* screen = Screen())
            screen->HideFocusMask(0.0f);
        Finish();
    }
}

void OnboardingManager::MissionRewardClaimed(int missionIndex) {
    const int step = GetCurrentStep();
    if (missionIndex == 0 && step == CollectedMissionReward) {
        // MissionRewardRoutine ends with its mask still up, and this claim is what removes it.
        if (UIOnBoardingScreen* screen = Screen())
            screen->HideFocusMask(0.0f);
        Report("CollectedMissionReward", CollectedMissionReward);
        NextStep(false);
    } else if ((missionIndex == 1 && step == HarvestedFirstTree) ||
               (missionIndex == 2 && step == BuiltFireplaceLevel1) ||
               (missionIndex == 4 && step == BuiltWoodReserveLevel1)) {
        NextStep(false);
    }
}

void OnboardingManager::Finish() {
    // Stored before the event is raised, so that listeners asking IsCompleted already see the
    // tutorial as complete.
    SetCurrentStep(OnboardingCompleted);
    Report("OnboardingCompleted", OnboardingCompleted);
    OnBoardingStepStarted.Invoke(OnboardingCompleted);
}

// --- the steps -------------------------------------------------------------------------------------
// A routine whose step the mission chain has already moved past ends quietly at its next wait:
// the guidance it would show belongs to a step that is over.

engine::Routine OnboardingManager::BeginRoutine() {
    // No mission belongs to this step: after a short wait it moves from 0 to 1, which starts
    // AxeRoutine.
    Report("OnboardingStarted", OnboardingStarted);
    co_await engine::Wait(0.1);
    NextStep(false);
}

engine::Routine OnboardingManager::AxeRoutine() {
    // Input is off while the mask shows the axe, so both ways out must turn it on again: the early
    // return, and the full sequence after 0.5 + 0.8 + 0.5 = 1.8 seconds.
    SetInput(false);
    co_await engine::Wait(0.5);
    if (Stale(AxeCollected)) {
        SetInput(true);
        co_return;
    }
    if (MessageHub* hub = MessageHub::Instance) {
        hub->SetMainText("COLLECT THE AXE");
        hub->SetSmallText("DRAG THE CARD TO MOVE");
        hub->Show();
    }
    UIOnBoardingScreen* screen = Screen();
    engine::RectTransform* marker = AxeToolUIReference.get();
    const ToolCollectible* axe = axeToolCollectible.get();
    const engine::Camera* camera = scene().mainCamera();
    // The mask focuses on a UI rectangle, but the axe is an object in the world. The marker is
    // therefore moved to the axe's point on screen before it becomes the target; if a reference is
    // missing, it stays where it was.
    if (marker && axe && camera) {
        const engine::Vec3 onScreen = camera->WorldToScreenPoint(axe->transform().position());
        marker->SetScreenPosition(engine::Vec2(onScreen.x, onScreen.y));
    }
    if (screen) {
        screen->ChangeTargetForFocusMask(kDisplayAxe, marker);
        screen->ShowFocusMask(kDisplayAxe, 0.0f);
    }
    co_await engine::Wait(0.8);
    if (screen)
        screen->HideFocusMask(0.5f);
    co_await engine::Wait(0.5);
    SetInput(true);
    // The axe is read from its handle again because it may have been picked up or destroyed during
    // the waits. The drag hint is then left out, as it is when the step has moved on.
    if (const ToolCollectible* tool = axeToolCollectible.get();
        tool && !tool->HasBeenCollected() && !Stale(AxeCollected))
        PointCardDragAt(tool->transform());
}

engine::Routine OnboardingManager::MissionRewardRoutine(bool resumed) {
    co_await engine::Wait(resumed ? 0.5 : 0.25);
    // Ends only when the step is past 2, as the reward may have been claimed during the wait.
    if (GetCurrentStep() > CollectedMissionReward)
        co_return;
    UIOnBoardingScreen* screen = Screen();
    const UIMission* panel = UIManager::Instance ? UIManager::Instance->UiMission() : nullptr;
    if (screen && panel) {
        screen->ChangeTargetForFocusMask(kShowCollectMissionReward, panel->Layout());
        screen->ShowFocusMask(kShowCollectMissionReward, 0.0f);
    }
}

engine::Routine OnboardingManager::TreeRoutine() {
    co_await engine::Wait(1.0);
    HarvestableObject* tree = harvestableObjectTree.get();
    if (Stale(HarvestedFirstTree))
        co_return;
    // A missing or spent tree cannot be pointed at, so no message goes up; the step still moves on
    // when mission 1's reward is claimed.
    if (!tree || tree->CurrentAmount() <= 0) {
        if (tree)
            tree->DebugHarvested();
        co_return;
    }
    SetInput(true);
    watchedTree_ = engine::Handle<HarvestableObject>(*tree);
    treeMessage_ = TreeMessage::None;
    bool first = true;
    // Until the mission moves the step on: a full first villager waits for the build button even
    // when he has already cut into the tree.
    while (!Stale(HarvestedFirstTree)) {
        // ShowTreeMessage must store the message before the poll below starts. The poll ends when
        // the wanted message differs from the stored one, so a stale value would end it at every
        // check and keep the loop turning.
        ShowTreeMessage(TreeMessageNow(), first);
        first = false;
        co_await engine::Poll(
            [this] { return Stale(HarvestedFirstTree) || TreeMessageNow() != treeMessage_; }, kPoll);
    }
    // The claim that ends this step starts the next routine without clearing the hand, arrow or
    // message, so they are cleared here.
    HideGuidance();
}

OnboardingManager::TreeMessage OnboardingManager::TreeMessageNow() const {
    // Comes first because a full villager cannot harvest, whether or not he has already hit the
    // tree.
    if (FirstVillagerWaitsForBuild())
        return TreeMessage::BuildFirst;
    // A tree that is gone counts as hit, and a missing inventory as holding wood, so a lost
    // reference cannot keep the harvest message up. Both halves are needed: a tree that was hit
    // while the villager carries 0 wood still gives Harvest, and with 3 wood it gives None.
    const bool hit = !watchedTree_ || watchedTree_->HasBeenHit();
    const bool carried = !villager001WoodInventory || villager001WoodInventory->GetInventoryCount() > 0;
    return hit && carried ? TreeMessage::None : TreeMessage::Harvest;
}

void OnboardingManager::ShowTreeMessage(TreeMessage message, bool first) {
    // A repeated message would restart the arrow and hand animations.
    if (message == treeMessage_ && !first)
        return;
    treeMessage_ = message;
    if (message == TreeMessage::None) {
        // He is at the tree: nothing to show until the mission moves the step on or he fills up.
        HideGuidance();
        return;
    }
    const bool full = message == TreeMessage::BuildFirst;
    if (MessageHub* hub = MessageHub::Instance) {
        hub->SetMainText(full ? "YOUR VILLAGER IS FULL" : "HARVEST THE TREE");
        hub->SetSmallText(full ? "TAP THE BUILD BUTTON" : "DRAG THE CARD TO MOVE");
        hub->Show();
    }
    if (full) {
        // Only the hand and arrow go, since they point at a tree he cannot harvest now; hiding the
        // message too would erase the text just set.
        HideGuidance(false);
    } else if (const HarvestableObject* tree = watchedTree_.get()) {
        PointCardDragAt(tree->transform());
    }
}

engine::Routine OnboardingManager::OpenCraftTab(int step) {
    // The outcome is handed to the awaiting routine through this member. It is cleared before the
    // first wait, so each early return below reads as not reached.
    openCraftReached_ = false;
    co_await engine::Wait(1.0);
    if (Stale(step))
        co_return;
    ShowUpgradeCraftButton(true);
    if (PanelTab* tab = CraftPanelTab.get())
        tab->OnTabClickInput();
    UIOnBoardingScreen* screen = Screen();
    if (screen) {
        screen->ChangeTargetForFocusMask(kShowCraftTab, UpgradeCraftButtonUIReference.get());
        screen->ShowFocusMask(kShowCraftTab, 0.0f);
    }
    // The mask stays on the button until the player opens the panel. The step is checked again
    // afterwards because either condition can end the poll.
    co_await engine::Poll([this, step] { return Stale(step) || PanelOpen(); }, kPoll);
    if (Stale(step))
        co_return;
    if (screen) {
        // With the panel open, the focus moves from the button to the craft list and the slot of
        // the current request, which may be null.
        screen->ChangeTargetForFocusMask(kShowFirstCraft, CraftCanvasTransform.get());
        screen->ShowFocusMask(kShowFirstCraft, 0.0f, CurrentCraftSlot());
    }
    openCraftReached_ = true;
}

// Starting the building is enough, as the guidance is only about placing the order. A missing
// building also counts, or the poll would wait for something that cannot happen.
bool OnboardingManager::BuiltOrStarted(const BuildingElement* building) {
    return !building || building->UnderCrafting() || building->GetLevel() > 0;
}

engine::Routine OnboardingManager::FireplaceRoutine() {
    co_await OpenCraftTab(BuiltFireplaceLevel1);
    if (!openCraftReached_)
        co_return;
    co_await engine::Poll(
        [this] { return Stale(BuiltFireplaceLevel1) || BuiltOrStarted(fireplaceBuilding.get()); }, kPoll);
    // The villager closest to the world's origin is told to empty his inventory if it is full.
    // This also happens when the poll ended because the step moved on.
    if (VillagersManager* villagers = Villagers()) {
        if (Villager* nearest = villagers->GetClosestVillager(engine::Vec3(0.0f));
            nearest && nearest->IsInventoryFull())
            nearest->GoingToEmptyInventory(false);
    }
    if (UIOnBoardingScreen* screen = Screen())
        screen->HideFocusMask(0.1f);
    // Once construction has started the button goes away until OpenCraftTab shows it for the wood
    // reserve. If the step has already moved on, the button is left to whatever took over.
    if (!Stale(BuiltFireplaceLevel1))
        ShowUpgradeCraftButton(false);
}

// No mission ends this step: it lasts one second and then hands over to the wood reserve step.
engine::Routine OnboardingManager::FirstLevelUpRoutine() {
    co_await engine::Wait(1.0);
    if (Stale(FirstLevelUp))
        co_return;
    Report("FirstLevelUp", FirstLevelUp);
    NextStep(false);
}

engine::Routine OnboardingManager::WoodReserveRoutine() {
    co_await OpenCraftTab(BuiltWoodReserveLevel1);
    if (!openCraftReached_)
        co_return;
    co_await engine::Poll(
        [this] { return Stale(BuiltWoodReserveLevel1) || BuiltOrStarted(woodReserveBuilding.get()); }, kPoll);
    // Runs even if the step has moved on. The next routine waits a full second before showing its
    // own mask, so this hide does not take that one down.
    if (UIOnBoardingScreen* screen = Screen())
        screen->HideFocusMask(0.1f);
}

engine::Routine OnboardingManager::InventoryUpgradeRoutine() {
    co_await engine::Wait(1.0);
    if (Stale(UpgradedInventory))
        co_return;
    ShowUpgradeCraftButton(true);
    if (PanelTab* tab = UpgradePanelTab.get())
        tab->OnTabClickInput();
    UIOnBoardingScreen* screen = Screen();
    if (screen) {
        screen->ChangeTargetForFocusMask(kShowCraftTab, UpgradeCraftButtonUIReference.get());
        screen->ShowFocusMask(kShowCraftTab, 0.0f);
    }
    // As in OpenCraftTab, the mask first points at the button and moves to the list only after the
    // player opens the panel.
    co_await engine::Poll([this] { return Stale(UpgradedInventory) || PanelOpen(); }, kPoll);
    if (Stale(UpgradedInventory))
        co_return;
    if (screen) {
        screen->ChangeTargetForFocusMask(kShowInventoryUpgrade, CraftCanvasTransform.get());
        screen->ShowFocusMask(kShowInventoryUpgrade, 0.0f, InventoryUpgradeRow());
    }
    // Bought before its mission comes up, the upgrade leaves nothing to point at: the mask goes, and
    // the mission finishes the tutorial when its turn comes.
    const MissionManager* missions = missions_.get();
    const MissionData* mission = missions ? missions->GetCurrentMissionData(kInventoryMission) : nullptr;
    // Kept in a member so that the poll's condition can reach it through this. Without a mission
    // or an upgrade it is null, and the poll ends at once.
    inventoryUpgrade_ = mission ? mission->Upgrade() : nullptr;
    co_await engine::Poll(
        [this] {
            return Stale(UpgradedInventory) || !inventoryUpgrade_ || inventoryUpgrade_->GetLevel() > 0;
        },
        kPoll);
    // Hides the mask only for an upgrade that was really bought. With no track to wait for, the
    // mask stays until mission 6 completes; when the step is over, whatever ended it has already
    // hidden the mask.
    if (screen && !Stale(UpgradedInventory) && inventoryUpgrade_)
        screen->HideFocusMask(0.0f);
}

// --- helpers -----------------------------------------------------------------------------------------

void OnboardingManager::Report(const char* name, int step) const {
    if (StudioAnalytics* analytics = StudioAnalytics::Instance)
        analytics->TrackOnboarding(name, step);
}

void OnboardingManager::ShowUpgradeCraftButton(bool shown) const {
    if (engine::GameObject* button = UpgradeCraftButtonUI.get())
        button->SetActive(shown);
}

void OnboardingManager::HideGuidance(bool withMessage) const {
    if (UIManager::Instance) {
        if (UIOnboardingHand* hand = UIManager::Instance->UiOnboardingHand())
            hand->Hide();
    }
    // An arrow already switched off is skipped, so no shrinking tween is started on it.
    if (ArrowTutorial* arrow = ArrowTutorial::Instance; arrow && arrow->IsShown())
        arrow->Hide(true);
    if (MessageHub* hub = MessageHub::Instance; hub && withMessage)
        hub->Hide();
}

void OnboardingManager::PointCardDragAt(const engine::Transform& place) const {
    if (ArrowTutorial* arrow = ArrowTutorial::Instance) {
        // Placed at once rather than slid, so the arrow grows over its target instead of
        // travelling from the last one.
        arrow->SetPosition(place.position(), false);
        arrow->Display(true);
    }
    UIOnboardingHand* hand = UIManager::Instance ? UIManager::Instance->UiOnboardingHand() : nullptr;
    if (const engine::RectTransform* card = CardOf(FirstVillager()); hand && card)
        hand->MoveAnimationCard(*card, place);
}

// The craft list's slot of the request to build now, which the player is led to; null without one.
engine::RectTransform* OnboardingManager::CurrentCraftSlot() const {
    const CraftCanvas* list = scene().FindFirst<CraftCanvas>(true);
    const BuildingManager* buildings = BuildingManager::Current();
    if (!list || !buildings)
        return nullptr;
    // The cast turns a negative index such as -1 into a huge number, so the one size check below
    // rejects both a missing request and an index past the end.
    const auto index = static_cast<std::size_t>(buildings->CurrentRequestIndex());
    if (index >= list->_buildingCraftSlotCanvasList.size())
        return nullptr;
    const BuildingCraftSlotCanvas* slot = list->_buildingCraftSlotCanvasList[index].get();
    return slot ? slot->GetComponent<engine::RectTransform>() : nullptr;
}

// The upgrade row of the track the inventory mission asks for; null when there is none.
engine::RectTransform* OnboardingManager::InventoryUpgradeRow() const {
    const MissionManager* missions = missions_.get();
    const MissionData* mission = missions ? missions->GetCurrentMissionData(kInventoryMission) : nullptr;
    const UpgradeCanvas* list = UpgradeCanvas::Instance;
    if (!mission || !mission->Upgrade() || !list)
        return nullptr;
    for (const auto& row : list->upgradeButtonLists) {
        // Rows are matched by the identity of their upgrade data, so the mission and the row must
        // refer to the same object.
        if (row && row->myUpgradeData == mission->Upgrade())
            return row->GetComponent<engine::RectTransform>();
    }
    return nullptr;
}

// A screen assigned to this component wins; the UI manager's is the fallback. Callers must still
// handle null when neither exists.
UIOnBoardingScreen* OnboardingManager::Screen() const {
    if (UIOnBoardingScreen* screen = myUIOnBoardingScreen.get())
        return screen;
    return UIManager::Instance ? UIManager::Instance->UiOnBoardingScreen() : nullptr;
}

}  // namespace game
