/*
 * Spawns a house's villager the first time its building element reports a level above zero,
 * whether through initialisation or an upgrade. Both events lead to the same method, and a flag
 * keeps the second from spawning again. The subscriptions last from creation to destruction.
 */
#include "game/villagers/House.h"

#include "game/buildings/BuildingElement.h"
#include "game/services/StudioAnalytics.h"
#include "game/villagers/VillagerDataSO.h"
#include "game/villagers/VillagersManager.h"

namespace game {

void House::OnCreate() {
    myBuildingElement = engine::Handle<BuildingElement>(GetComponent<BuildingElement>());
    BuildingElement* element = myBuildingElement.get();
    if (!element)
        return;
    // The callbacks hold a handle rather than a raw pointer, so they do nothing if the house is
    // gone when an event fires.
    const engine::Handle<House> self(*this);
    initToken_ = element->onInit.Subscribe([self] {
        if (self)
            self->BringVillager(false);
    });
    upgradeToken_ = element->onBuildingUpgrade.Subscribe([self] {
        if (self)
            self->BringVillager(true);
    });
}

void House::OnDestroy() {
    if (BuildingElement* element = myBuildingElement.get()) {
        element->onInit.Unsubscribe(initToken_);
        element->onBuildingUpgrade.Unsubscribe(upgradeToken_);
    }
}

void House::BringVillager(bool completed) {
    const BuildingElement* element = myBuildingElement.get();
    // At level 0 the flag stays unset, so a later upgrade to level 1 can still bring the villager.
    if (villagerSpawned || !myVillagerData || !element || element->GetLevel() <= 0)
        return;
    // A house that loads already built was reported when it was first built.
    if (completed && StudioAnalytics::Instance)
        StudioAnalytics::Instance->TrackCharacterUnlocking(myVillagerData->eventName);
    villagerSpawned = true;
    const engine::GameObject* spawnpoint = spawnpointTransform.get();
    const engine::Vec3 at = spawnpoint ? spawnpoint->transform().position() : transform().position();
    if (VillagersManager* manager = VillagersManager::Current())
        manager->SpawnVillager(*myVillagerData, at);
}

}  // namespace game
