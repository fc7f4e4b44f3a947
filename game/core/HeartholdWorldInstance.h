#pragma once

#include <utility>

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
// World::Current->heartholdWorldInstance(). It sits at the bottom of the game and knows the managers
// by name only; whoever builds a world hands each one in (a manager converts to its handle there).
class HeartholdWorldInstance : public WorldBehaviour {
public:
    void WorldAwake(World&) override {}
    void WorldBegin(World&) override {}
    void WorldEnd(World&) override {}

    UpgradeManager* upgradeManager() const { return upgradeManager_.get(); }
    void SetUpgradeManager(engine::Handle<UpgradeManager> manager) { upgradeManager_ = std::move(manager); }
    BuildingManager* buildingManager() const { return buildingManager_.get(); }
    void SetBuildingManager(engine::Handle<BuildingManager> manager) {
        buildingManager_ = std::move(manager);
    }
    FireplaceController* fireplaceController() const { return fireplaceController_.get(); }
    void SetFireplaceController(engine::Handle<FireplaceController> fireplace) {
        fireplaceController_ = std::move(fireplace);
    }
    ReservesManager* reservesManager() const { return reservesManager_.get(); }
    void SetReservesManager(engine::Handle<ReservesManager> manager) {
        reservesManager_ = std::move(manager);
    }
    VillagersManager* villagersManager() const { return villagersManager_.get(); }
    void SetVillagersManager(engine::Handle<VillagersManager> manager) {
        villagersManager_ = std::move(manager);
    }
    ToolsManager* toolsManager() const { return toolsManager_.get(); }
    void SetToolsManager(engine::Handle<ToolsManager> manager) { toolsManager_ = std::move(manager); }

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
