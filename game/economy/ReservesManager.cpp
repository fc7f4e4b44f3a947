/*
 * Finds the reserve for a resource type and checks a cost against the reserves, unit by unit,
 * stopping at the first one that fails.
 */
#include "game/economy/ReservesManager.h"

#include "game/economy/Reserve.h"

namespace game {

Reserve* ReservesManager::GetReserveByType(ResourceTypeEnum type) const {
    return type == ResourceTypeEnum::Wood ? myWoodReserve.get() : myStoneReserve.get();
}

bool ReservesManager::HasEnoughResource(const ResourceNeedSet::NeedData& cost) const {
    if (cost.resourcesNeeds.empty())
        return false;
    for (const ResourceNeedSet::UpgradeDataResourcesUnit& unit : cost.resourcesNeeds) {
        // Has to come before the type is read below, as a unit may name no resource.
        if (!unit.neededResource)
            return false;
        const Reserve* reserve = GetReserveByType(unit.neededResource->resourceType);
        if (!reserve || !reserve->HasEnoughResource(unit.needAmount))
            return false;
    }
    return true;
}

}  // namespace game
