/*
 * Fills the world's registry: a setter wraps the manager it is given in a handle, and the matching
 * getter in the header reads it back as a pointer. A later call replaces the earlier handle. The
 * setters do not depend on one another, so a world's builder may call them in whatever order it
 * creates the managers.
 */
#include "game/core/HeartholdWorldInstance.h"

#include "game/buildings/BuildingManager.h"
#include "game/buildings/FireplaceController.h"
#include "game/economy/ReservesManager.h"
#include "game/map/ToolsManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/villagers/VillagersManager.h"

namespace game {

void HeartholdWorldInstance::SetUpgradeManager(UpgradeManager& manager) {
    upgradeManager_ = engine::Handle<UpgradeManager>(manager);
}

void HeartholdWorldInstance::SetBuildingManager(BuildingManager& manager) {
    buildingManager_ = engine::Handle<BuildingManager>(manager);
}

void HeartholdWorldInstance::SetReservesManager(ReservesManager& manager) {
    reservesManager_ = engine::Handle<ReservesManager>(manager);
}

void HeartholdWorldInstance::SetVillagersManager(VillagersManager& manager) {
    villagersManager_ = engine::Handle<VillagersManager>(manager);
}

void HeartholdWorldInstance::SetToolsManager(ToolsManager& manager) {
    toolsManager_ = engine::Handle<ToolsManager>(manager);
}

void HeartholdWorldInstance::SetFireplaceController(FireplaceController& fireplace) {
    fireplaceController_ = engine::Handle<FireplaceController>(fireplace);
}

}  // namespace game
