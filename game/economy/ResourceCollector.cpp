/*
 * Passes a villager's touch on to whoever listens at the drop zone, and reports unloaded resources
 * as flying pieces and as an event.
 */
#include "game/economy/ResourceCollector.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void ResourceCollector::OnCreate() {
    gameObject().SetTag(kTag);
}

void ResourceCollector::VillagerInteraction(engine::Component& villager, Inventories villagerInventories) {
    OnVillagerInteract.Invoke(villager, *this, villagerInventories);
}

void ResourceCollector::FeedbackCallback(ResourceTypeEnum type, int count, engine::Transform& from) {
    // Only the picture is capped: for 35 units, 20 pieces fly and the event reports 35.
    if (offloading && count > 0)
        offloading->ResourceUnitOffloading(type, std::min(count, kMaxFlyingUnits), from, transform());
    if (count > 0)
        OnResourcesUnloaded.Invoke(type, count);
}

}  // namespace game
