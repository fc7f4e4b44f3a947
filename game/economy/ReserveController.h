#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/economy/ResourceCollector.h"
#include "game/economy/ResourceNeedSet.h"
#include "game/persistence/SaveManager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// A store of several resources behind one drop zone, without capacity: it takes everything a
// villager carries. The three lists run in parallel, in the order villagers list their
// inventories (Wood, then Stone).
class ReserveController : public SavedStateBehaviour {
public:
    void OnCreate() override;
    void OnDestroy() override;

    void OffloadResources(engine::Component& villager, ResourceCollector& collector,
                          ResourceCollector::Inventories villagerInventories);
    void AddResourceInReserve(ResourceTypeEnum type, int count);
    // False for an empty cost; else every unit is held.
    bool HasEnoughResource(const ResourceNeedSet::NeedData& cost) const;
    bool HasEnoughResource(ResourceTypeEnum type, int count) const;
    int GetResourceCount(ResourceTypeEnum type) const;
    ResourceDataInventorySO* GetResourceInventoryData(ResourceTypeEnum type) const;
    // Removes every unit of the cost, shows and stores the counts. No test: callers ask first.
    void PayResources(const ResourceNeedSet::NeedData& cost);
    void UpdateView();

    void SaveState() override;
    void LoadState() override;

    std::vector<ResourceDataInventorySO*> myResourcesDataInventorySos;  ///< content owns them
    engine::Handle<ResourceCollector> myResourceCollector;
    std::vector<engine::Handle<engine::Image>> resourceIcons;       ///< bounced on unloading
    std::vector<engine::Handle<engine::Text>> resourceAmountTexts;  ///< one count per inventory

private:
    void Bounce(engine::Component& graphic, bool refreshWhenDone);

    engine::EventToken offloadToken_ = 0;
};

}  // namespace game
