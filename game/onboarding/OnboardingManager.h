#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/GameFlowPorts.h"
#include "game/core/WorldBehaviour.h"
#include "game/map/MapPorts.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class BuildingElement;
class DeckManager;
class HarvestableObject;
class MissionManager;
class PanelTab;
class ResourceDataInventorySO;
class ToolCollectible;
class UIOnBoardingScreen;
class UpgradeData;

// The tutorial of the first world: eight steps from collecting the axe to the first upgrade of the
// villagers' inventory. Each step's routine shows its guidance and waits; the mission chain's
// completions and claims move the counter on. Only the step counter is stored (in the save
// document, at once when it changes), so a restart runs the stored step's routine again.
class OnboardingManager : public WorldBehaviour, public OnboardingPort, public TutorialProgressPort {
public:
    static constexpr int OnboardingStarted = 0;
    static constexpr int AxeCollected = 1;
    static constexpr int CollectedMissionReward = 2;
    static constexpr int HarvestedFirstTree = 3;
    static constexpr int BuiltFireplaceLevel1 = 4;
    static constexpr int FirstLevelUp = 5;
    static constexpr int BuiltWoodReserveLevel1 = 6;
    static constexpr int UpgradedInventory = 7;
    static constexpr int OnboardingCompleted = 8;

    static constexpr const char* kDisplayAxe = "DisplayAxe";
    static constexpr const char* kShowCollectMissionReward = "ShowCollectMissionReward";
    static constexpr const char* kShowCraftTab = "ShowCraftTab";
    static constexpr const char* kShowFirstCraft = "ShowFirstCraft";
    static constexpr const char* kShowInventoryUpgrade = "ShowInventoryUpgrade";

    static OnboardingManager* Instance;

    void OnCreate() override;
    void OnFirstTick() override;
    void OnDestroy() override;
    void WorldAwake(World&) override {}
    void WorldBegin(World& world) override;
    void WorldEnd(World&) override {}

    static int GetCurrentStep();
    static void SetCurrentStep(int step);
    bool IsCompleted() const override;
    bool skipOnboarding() const override { return skipOnboarding_; }
    void NextStep(bool calledOnStart) override;
    void MissionCompleted(int missionIndex);
    void MissionRewardClaimed(int missionIndex);

    // --- editor data ---------------------------------------------------------------------------
    bool skipOnboarding_ = false;
    engine::Handle<PanelTab> CraftPanelTab;
    engine::Handle<PanelTab> UpgradePanelTab;
    engine::Handle<engine::GameObject> UpgradeCraftButtonUI;
    engine::Handle<UIOnBoardingScreen> myUIOnBoardingScreen;
    engine::Handle<engine::RectTransform> UpgradeCraftButtonUIReference;
    engine::Handle<engine::RectTransform> CraftCanvasTransform;
    engine::Handle<engine::RectTransform> AxeToolUIReference;
    // The first world's scene references, taken when it begins.
    ResourceDataInventorySO* villager001WoodInventory = nullptr;
    engine::Handle<BuildingElement> woodReserveBuilding;
    engine::Handle<BuildingElement> fireplaceBuilding;
    engine::Handle<HarvestableObject> harvestableObjectTree;
    engine::Handle<ToolCollectible> axeToolCollectible;

    engine::Event<int> OnBoardingStepStarted;

private:
    engine::Routine BeginRoutine();
    engine::Routine AxeRoutine();
    engine::Routine MissionRewardRoutine(bool resumed);
    engine::Routine TreeRoutine();
    engine::Routine FireplaceRoutine();
    engine::Routine FirstLevelUpRoutine();
    engine::Routine WoodReserveRoutine();
    engine::Routine InventoryUpgradeRoutine();
    // Leads to the craft tab's first entry; false when the step moved on meanwhile.
    engine::Routine OpenCraftTab(int step);
    void StartStepRoutine(int step, bool resumed);
    void Finish();
    // Past the first world the tutorial is over: its guidance goes and its end is stored. True
    // when the tutorial is (now) complete.
    bool EndedWithTheFirstWorld();
    void Report(const char* name, int step) const;
    void ShowUpgradeCraftButton(bool shown) const;
    // The hand and the arrow, and with them the message panel unless told otherwise.
    void HideGuidance(bool withMessage = true) const;
    // Shows how to send a villager somewhere: the arrow over the place and the hand sliding from
    // the first villager's card to it.
    void PointCardDragAt(const engine::Transform& place) const;
    // Step 3's guidance: how to harvest the tree, how to empty a full first villager (he cannot
    // harvest), or nothing while he is at the tree.
    enum class TreeMessage { None, Harvest, BuildFirst };
    TreeMessage TreeMessageNow() const;
    // `first`: shown even when it is the message already up (none, at the step's start).
    void ShowTreeMessage(TreeMessage message, bool first);
    void TakeSceneReferences();
    bool Stale(int step) const { return GetCurrentStep() != step; }
    static bool BuiltOrStarted(const BuildingElement* building);
    UIOnBoardingScreen* Screen() const;
    engine::RectTransform* CurrentCraftSlot() const;
    engine::RectTransform* InventoryUpgradeRow() const;

    engine::Handle<MissionManager> missions_;
    engine::EventToken completedToken_ = 0;
    engine::EventToken claimedToken_ = 0;
    engine::Handle<DeckManager> deck_;
    engine::EventToken dragToken_ = 0;
    engine::EventToken dropToken_ = 0;
    engine::EventToken cancelToken_ = 0;
    bool openCraftReached_ = false;  ///< set by OpenCraftTab when it got to the craft entry
    // The tree the first-harvest step waits on. A member, not a capture: g++ 12 destroys the
    // temporaries of a co_await operand twice, and a captured handle would lose a reference.
    engine::Handle<HarvestableObject> watchedTree_;
    const UpgradeData* inventoryUpgrade_ = nullptr;  ///< the track step 7 leads to buy
    TreeMessage treeMessage_ = TreeMessage::None;    ///< which of step 3's messages shows
};

}  // namespace game
