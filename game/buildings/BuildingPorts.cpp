/*
 * Walks the villagers' inventories of one resource, either to test whether together they reach an
 * amount or to collect it. Collecting does not report a shortfall, so the test has to come first.
 */
#include "game/buildings/BuildingPorts.h"

#include <algorithm>

#include "game/economy/ResourceDataInventorySO.h"

namespace game {

bool VillagersHasEnoughResource(const VillagerInventoriesPort* villagers, ResourceTypeEnum type, int count) {
    if (!villagers)
        return false;
    // Wider than the int counts it adds, so the running sum does not overflow before the
    // comparison.
    long long carried = 0;
    for (const ResourceDataInventorySO* inventory : villagers->VillagerInventories(type)) {
        if (!inventory)
            continue;
        carried += inventory->GetInventoryCount();
        if (carried >= count)
            return true;
    }
    return false;
}

void RemoveResourcesOnVillagers(VillagerInventoriesPort* villagers, ResourceTypeEnum type, int count) {
    if (!villagers)
        return;
    for (ResourceDataInventorySO* inventory : villagers->VillagerInventories(type)) {
        if (count <= 0)
            return;
        if (!inventory || inventory->GetInventoryCount() <= 0)
            continue;
        // A demand of 5 on inventories of 3 and 4 takes 3, then 2.
        const int taken = std::min(count, inventory->GetInventoryCount());
        inventory->RemoveResource(taken);
        villagers->InventoryTaken(*inventory);
        count -= taken;
    }
}

}  // namespace game
