#pragma once

#include <vector>

#include "game/economy/ResourceDataSO.h"

namespace engine {
class JsonField;
}

namespace game {

// A cost in resources. Only its two nested value types are used; building levels, their areas
// and upgrade views embed NeedData by value.
class ResourceNeedSet {
public:
    struct UpgradeDataResourcesUnit {
        const ResourceDataSO* neededResource = nullptr;  ///< a unit without one counts for no type
        int needAmount = 0;

        // {"neededResource": "Stone", "needAmount": 4}. Throws engine::ContentError.
        static UpgradeDataResourcesUnit FromJson(const engine::JsonField& json,
                                                 const ResourceDataLookup& find);
    };

    struct NeedData {
        std::vector<UpgradeDataResourcesUnit> resourcesNeeds;  ///< in content order

        // The amount of the first unit of that type; 0 when none has it. A type listed twice
        // costs its first amount only.
        int GetResourceNeedCount(ResourceTypeEnum type) const;

        // {"resourcesNeeds": [unit, ...]}; a missing list is an empty cost. Throws
        // engine::ContentError.
        static NeedData FromJson(const engine::JsonField& json, const ResourceDataLookup& find);
    };
};

}  // namespace game
