#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/PortHandle.h"
#include "game/economy/ReserveBuildingPort.h"
#include "game/economy/ResourceCollector.h"
#include "game/economy/ResourceDataSO.h"

namespace game {

class ReserveResourcesViewUnit;

// The storage of one resource, on the same object as its building: the building's level sets the
// capacity, and an unbuilt reserve takes nothing. Villagers unload into it through its drop zone.
class Reserve : public engine::Component {
public:
    static constexpr float kDropReplayHeight = 8.0f;    ///< the drop zone jumps this high...
    static constexpr double kDropReplaySeconds = 0.15;  ///< ...and falls back in this long

    void OnCreate() override;
    void OnDestroy() override;

    // Moves what fits of the reserve's resource from the villager into the reserve.
    void OffloadResources(engine::Component& villager, ResourceCollector& collector,
                          ResourceCollector::Inventories villagerInventories);
    // No capacity test: a caller may leave the reserve above capacity. The type is the reserve's own.
    void AddResourceInReserve(ResourceTypeEnum type, int count);
    // No test of the count: callers ask HasEnoughResource first.
    void RemoveResource(ResourceTypeEnum type, int count);
    bool HasEnoughResource(int count) const { return GetResourceCount() >= count; }
    int GetResourceCount() const;
    ResourceDataInventorySO* GetResourceInventoryData() const { return myResourcesDataInventorySo; }

    bool HasBeenBuilt() const;
    bool IsFull() const { return GetResourceCount() >= GetCapacity(); }
    bool IsAvailable() const { return HasBeenBuilt() && !IsFull(); }
    int GetUnitCountLeftBeforeFull() const { return GetCapacity() - GetResourceCount(); }
    // 0 unbuilt; else the entry of the building's level, a negative one read as 0.
    int GetCapacity() const;
    // Shows count and capacity, then drops the drop zone in again so that villagers standing in it
    // touch it anew.
    void UpdateView();

    engine::Handle<ReserveResourcesViewUnit> woodReserveResourcesViewUnit;  ///< the view of either type
    ResourceDataInventorySO* myResourcesDataInventorySo =
        nullptr;  ///< its type is the reserve's; content owns it
    engine::Handle<ResourceCollector> myResourceCollector;
    PortHandle<ReserveBuildingPort> myBuildingElement;  ///< found on the same object when not set
    std::vector<int> capacities;  ///< entry i: capacity at level i + 1; one per reachable level

private:
    ResourceTypeEnum Type() const;
    void BounceView();
    void ReplayDrop();

    engine::EventToken offloadToken_ = 0;
    engine::EventToken initToken_ = 0;
    engine::EventToken upgradeToken_ = 0;
};

}  // namespace game
