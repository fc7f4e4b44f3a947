#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/economy/ResourceNeedSet.h"

namespace game {

class Reserve;
class ResourceOffloadingPort;

// The current world's two reserves, by resource type.
class ReservesManager : public engine::Component {
public:
    // The Wood reserve for Wood, the Stone reserve for every other type; null when it is missing.
    Reserve* GetReserveByType(ResourceTypeEnum type) const;
    // Every unit of the cost is held by the reserve of its type, built or not; false for no unit.
    bool HasEnoughResource(const ResourceNeedSet::NeedData& cost) const;

    engine::Handle<Reserve> myWoodReserve;
    engine::Handle<Reserve> myStoneReserve;
};

}  // namespace game
