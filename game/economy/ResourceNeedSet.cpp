/*
 * Reads resource costs from JSON and answers how much of one type a cost asks for.
 * NeedData::FromJson builds the units in list order, and each unit points at the definition its
 * lookup returned, so those definitions must outlive the cost.
 */
#include "game/economy/ResourceNeedSet.h"

#include <optional>

#include "engine/json/JsonField.h"

namespace game {

int ResourceNeedSet::NeedData::GetResourceNeedCount(ResourceTypeEnum type) const {
    for (const UpgradeDataResourcesUnit& unit : resourcesNeeds) {
        // The null test comes first because a default-built unit has no definition to read a type
        // from.
        if (unit.neededResource && unit.neededResource->resourceType == type)
            return unit.needAmount;
    }
    return 0;
}

ResourceNeedSet::UpgradeDataResourcesUnit ResourceNeedSet::UpgradeDataResourcesUnit::FromJson(
    const engine::JsonField& json, const ResourceDataLookup& find) {
    UpgradeDataResourcesUnit unit;
    // ReadResourceReference throws instead of returning nothing, so a unit read from JSON has a
    // definition.
    unit.neededResource = &ReadResourceReference(json["neededResource"], find);
    unit.needAmount = json["needAmount"].AtLeast(0);
    return unit;
}

ResourceNeedSet::NeedData ResourceNeedSet::NeedData::FromJson(const engine::JsonField& json,
                                                              const ResourceDataLookup& find) {
    NeedData need;
    const std::optional<engine::JsonField> units = json.Find("resourcesNeeds");
    if (!units)
        return need;
    const std::size_t count = units->size();
    need.resourcesNeeds.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        need.resourcesNeeds.push_back(UpgradeDataResourcesUnit::FromJson((*units)[i], find));
    }
    return need;
}

}  // namespace game
