#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/ResourceDataSO.h"

namespace engine {
class Transform;
}

namespace game {

class ResourceDataInventorySO;

// Flies resource pieces from where they were taken to where they went; only a picture.
class ResourceOffloadingPort {
public:
    virtual ~ResourceOffloadingPort() = default;
    virtual void ResourceUnitOffloading(ResourceTypeEnum type, int count, engine::Transform& from,
                                        engine::Transform& to) = 0;
};

// A drop zone: a trigger volume (the object carries the tag "ResourceCollector") whose hook
// villagers raise when they enter it carrying something. Whoever stores behind it listens.
class ResourceCollector : public engine::Component {
public:
    static constexpr const char* kTag = "ResourceCollector";
    static constexpr int kMaxFlyingUnits = 20;  ///< pieces shown per unloading, whatever moved

    using Inventories = std::span<ResourceDataInventorySO* const>;

    void OnCreate() override;

    // Raises OnVillagerInteract for this collector.
    void VillagerInteraction(engine::Component& villager, Inventories villagerInventories);
    // Flies up to kMaxFlyingUnits pieces of `type` from `from` to this collector.
    void FeedbackCallback(ResourceTypeEnum type, int count, engine::Transform& from);

    // The villager, this collector, the villager's inventories (one per resource type).
    engine::Event<engine::Component&, ResourceCollector&, Inventories> OnVillagerInteract;
    // Resources were put down here: their type and how many.
    engine::Event<ResourceTypeEnum, int> OnResourcesUnloaded;

    ResourceOffloadingPort* offloading = nullptr;  ///< optional; must outlive the collector
};

}  // namespace game
