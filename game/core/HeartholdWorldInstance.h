#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/GameTypes.h"
#include "game/core/WorldBehaviour.h"

namespace game {

class BuildingManager;
class FireplaceController;
class ReservesManager;
class ToolsManager;
class UpgradeManager;
class VillagersManager;

// The current world's registry of managers: the rest of the game reaches them through
// World::Current->heartholdWorldInstance().
class HeartholdWorldInstance : public WorldBehaviour {
public:
    void WorldAwake(World&) override {}
    void WorldBegin(World&) override {}
    void WorldEnd(World&) override {}

    UpgradeManager* upgradeManager() const { return upgradeManager_.get(); }
    void SetUpgradeManager(UpgradeManager& manager);
    BuildingManager* buildingManager() const { return buildingManager_.get(); }
    void SetBuildingManager(BuildingManager& manager);
    FireplaceController* fireplaceController() const { return fireplaceController_.get(); }
    void SetFireplaceController(FireplaceController& fireplace);
    ReservesManager* reservesManager() const { return reservesManager_.get(); }
    void SetReservesManager(ReservesManager& manager);
    VillagersManager* villagersManager() const { return villagersManager_.get(); }
    void SetVillagersManager(VillagersManager& manager);
    ToolsManager* toolsManager() const { return toolsManager_.get(); }
    void SetToolsManager(ToolsManager& manager);

    // A harvestable of this world was emptied: its type, and the same type as a number.
    engine::Event<HarvestableObjectTypeEnum, int> OnHarvested;

private:
    engine::Handle<UpgradeManager> upgradeManager_;
    engine::Handle<FireplaceController> fireplaceController_;
    engine::Handle<BuildingManager> buildingManager_;
    engine::Handle<ReservesManager> reservesManager_;
    engine::Handle<VillagersManager> villagersManager_;
    engine::Handle<ToolsManager> toolsManager_;
};

}  // namespace game
