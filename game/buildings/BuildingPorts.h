#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/economy/ResourceDataSO.h"
#include "game/map/MapPorts.h"

namespace engine {
class Transform;
}

namespace game {

class ResourceDataInventorySO;

// What the build chain asks of pieces that live elsewhere (villagers, the build button, the craft
// tab, the camera, the map's rings). Each is optional: a piece that is not there is skipped.

// The villagers as holders of resources, before a reserve of that resource is built.
class VillagerInventoriesPort {
public:
    virtual ~VillagerInventoriesPort() = default;
    // Every live villager's inventory of `type`, in the villagers' order.
    virtual std::vector<ResourceDataInventorySO*> VillagerInventories(ResourceTypeEnum type) const = 0;
    // Something was taken from this villager inventory: its villager refreshes its display and state.
    virtual void InventoryTaken(ResourceDataInventorySO& inventory) = 0;
};

// The villagers together carry at least `count` of `type`. False with no villager, even for 0.
bool VillagersHasEnoughResource(const VillagerInventoriesPort* villagers, ResourceTypeEnum type, int count);
// Takes `count` of `type` from the villagers in order, each giving what it has, until none is due.
void RemoveResourcesOnVillagers(VillagerInventoriesPort* villagers, ResourceTypeEnum type, int count);

// The big button that shows the current request against what is available.
class BuildButtonPort {
public:
    virtual ~BuildButtonPort() = default;
    virtual void UpdateVisual() = 0;
};

// The craft tab of the upgrade panel, which lists what can be built.
class CraftTabPort {
public:
    virtual ~CraftTabPort() = default;
    virtual void UpdateVisual() = 0;
};

class CameraFocusPort {
public:
    virtual ~CameraFocusPort() = default;
    // Moves the camera to look at `target` for `length` seconds.
    virtual void ZoomFocusAction(engine::Transform& target, float length) = 0;
};

// Set by whoever builds the world or the piece itself; each must outlive its use.
struct BuildingPorts {
    VillagerInventoriesPort* villagers = nullptr;
    BuildButtonPort* buildButton = nullptr;
    CraftTabPort* craftTab = nullptr;
    CameraFocusPort* cameraFocus = nullptr;
    MapAreaPort* mapAreas = nullptr;
};

}  // namespace game
