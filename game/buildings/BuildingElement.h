#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/buildings/BuildingDataSO.h"
#include "game/economy/ReserveBuildingPort.h"

namespace engine {
class Collider;
}

namespace game {

class BuildingElementCanvas;
class BuildingManager;

// One building site: its level (0 = not built), its built and unbuilt looks, the price of its next
// level and the construction that takes the price and, 1.8 s later, raises the level. What a level
// does beyond its look belongs to the components listening to onBuildingUpgrade.
class BuildingElement : public engine::Component, public ReserveBuildingPort {
public:
    using BuildingElementTypeEnum = game::BuildingElementTypeEnum;

    static constexpr double kConstructionSeconds = 1.8;  ///< from the price taken to the level raised

    void OnCreate() override;
    void OnDestroy() override;

    // --- set-up ---------------------------------------------------------------------------------
    // Remembers the manager, loads the level, shows the look at once and raises onInit.
    void InitByBuildingManager(BuildingManager& manager);
    // Loads the level from the save (or stores the start level), clamped to what the definition has.
    void Init();
    // isInit: the look of a loaded level, at once; otherwise the built look scales in.
    void UpdateVisual(bool isInit);
    // Pops in the next-to-build marker (the fireplace has none).
    void SetAsNextBuilding();

    // --- construction ---------------------------------------------------------------------------
    // The charged part of the next level's price (its first cost unit) is held where a construction
    // takes it from: the built reserve of that resource, else the villagers together. False at the
    // last level and for a price without a cost unit.
    bool CanPayNextLevel() const;
    // Starts a construction and takes the price at once. Refused (false) while any construction of
    // the world runs, before the manager set the element up, and when the price cannot be paid now:
    // a construction never goes on without its price.
    bool StartCrafting();
    // Resumes a construction flagged as under way; nothing calls it.
    void CheckCraftingState();
    // The saved record says this level was paid for and not yet completed (the game stopped
    // within the construction's 1.8 s).
    bool WasPaidFor() const { return paidBeforeStart_; }
    // Completes that construction without charging again: the work shows, and 1.8 s later the
    // level is raised, the reward paid and the chain moved on, as if the game had not stopped.
    void CompletePaidConstruction();
    // Raises the level by one and stores it.
    void Upgrade();
    void SetUnderCraftingState(bool state) { underCrafting = state; }

    // --- price ----------------------------------------------------------------------------------
    // The next level's price: the site's own one, else by the definition's condition.
    const BuildingDataSO::BuildingLevelData& GetNeedBuildingLevelData() const;
    int GetResourceNeedCost(int level, ResourceTypeEnum type) const;
    // What the current level still lacks of `type` beyond the manager's delivery inventory.
    int GetNeededLeftResource(ResourceTypeEnum type) const override;
    int GetMoneyRewardData() const;

    // --- reads ----------------------------------------------------------------------------------
    int BuildingID() const { return buildingID; }
    bool UnderCrafting() const { return underCrafting; }
    bool IsUnderCrafting() const override { return underCrafting; }
    bool ReadyToBeCompleted() const { return readyToBeCompleted; }
    BuildingElementTypeEnum BuildingElementType() const {
        return buildingData ? buildingData->BuildingElementType() : BuildingElementTypeEnum::WoodReserve;
    }
    const BuildingDataSO* GetData() const { return buildingData; }
    int GetLevel() const override { return currentLevel; }
    // The highest level: 1 for a site with its own price, else the definition's level count.
    int LevelCount() const;
    bool IsMaxed() const { return currentLevel >= LevelCount(); }
    BuildingManager* manager() const { return myBuildingManager.get(); }

    engine::Event<> onInit;             ///< the level is loaded
    engine::Event<> onBuildingUpgrade;  ///< a level completed; raised after the manager's OnBuildingCompleted
    engine::Event<>& InitHook() override { return onInit; }
    engine::Event<>& UpgradeHook() override { return onBuildingUpgrade; }
    // Through the current world's manager, for the reserve this element carries.
    void RefreshBuildButton() const override;

    // --- content --------------------------------------------------------------------------------
    int startLevel = 0;  ///< [>= 0] level of a site without a saved record
    bool useUniqueBuildingParameters = false;
    BuildingDataSO::BuildingLevelData uniqueBuildingLevelData;  ///< used only with the flag above
    int buildingID = 0;                            ///< unique per kind within a world; keys the saved record
    const BuildingDataSO* buildingData = nullptr;  ///< content owns it
    engine::Handle<engine::Collider> myCollider;   ///< live only while under construction
    engine::Handle<engine::Component> navigationObstacle;  ///< blocks paths once built or while building
    engine::Handle<BuildingElementCanvas> myBuildingElementCanvas;
    engine::Handle<engine::GameObject> constructedGameobject;
    engine::Handle<engine::GameObject> constructedTransformParent;  ///< scaled in when a level completes
    // Under the built look, one per level: child i shows at level i + 1, the last one above that.
    std::vector<engine::Handle<engine::GameObject>> constructedLevelGameobjects;
    engine::Handle<engine::GameObject> unconstructedGameobject;
    engine::Handle<engine::GameObject> WorkObjectsVisual;  ///< construction props, under the site look
    engine::Handle<engine::GameObject> targetLocationObject;
    engine::Handle<engine::GameObject>
        unlockConfettiParticleSystem;  ///< a one-shot effect, replayed by activating it
    int index = 0;                     ///< passed on completion; 0 for every element

private:
    void SaveRecord() const;
    void ShowLevelLook();
    void EnablePhysicalPresence(bool enabled);
    void TryToSpendResourceToCraftBuilding();
    void StartConstructionAnimation();
    void ShowConstructionUnderWay();
    engine::Routine ConstructionSequence();
    void StopCrafting();
    void RefreshCraftTab() const;
    int AreaIndex() const;

    engine::Handle<BuildingManager> myBuildingManager;
    bool underCrafting = false;
    bool readyToBeCompleted = false;
    bool paidBeforeStart_ = false;
    int resourceToUnload = 0;  ///< [>= 0] the charged amount of the construction under way
    int currentLevel = 0;      ///< [0, LevelCount()]
};

}  // namespace game
