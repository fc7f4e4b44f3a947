#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/buildings/BuildingPorts.h"
#include "game/economy/ResourceDataSO.h"
#include "game/map/MapPorts.h"

namespace game {

class Villager;
struct VillagerDataSO;

// The villagers of one world: it creates them when houses ask, caps their number, and answers
// for them as a group. Nothing of it is saved: houses bring their villagers again at every load.
class VillagersManager : public engine::Component,
                         public VillagerInventoriesPort,
                         public RewardVillagersPort {
public:
    void OnCreate() override;

    // --- editor data ------------------------------------------------------------------------
    std::vector<const VillagerDataSO*> _villagerDataSos;  ///< kinds in creation order; caps the population

    void SpawnVillager(const VillagerDataSO& kind, const engine::Vec3& position);
    // The next kind, at the manager's own place.
    void SpawnVillager();
    Villager* AddVillager(const VillagerDataSO& kind, const engine::Vec3& position);
    bool IsMaxVillagers() const;
    int VillagerSpawned() const { return villagerSpawned; }
    void SetVillagerSpawned(int count) { villagerSpawned = count; }

    bool VillagersHasEnoughResource(ResourceTypeEnum type, int count) const;
    void RemoveResourcesOnVillagers(ResourceTypeEnum type, int count);
    // The nearest villager that is not frozen; ties keep the earlier one.
    Villager* GetClosestVillager(const engine::Vec3& position) const;
    engine::Transform* GiveToClosestVillager(ResourceTypeEnum type, int amount,
                                             const engine::Vec3& near) override;
    void SetSelection(Villager* villager);
    // A card for the villager in the deck; nothing without a deck.
    void AddVillagerToDeck(Villager& villager, const VillagerDataSO& kind);
    // A card dropped on the ground: the villager drops what it was after and harvests round the spot,
    // or, with nothing in reach there, walks to it and then takes up its own work again.
    void SetVillagerDestinationFromCard(Villager& villager, const engine::Vec3& destination);

    // Live villagers in creation order.
    std::vector<Villager*> Villagers() const;

    // --- the build chain's view of the villagers ---------------------------------------------
    std::vector<ResourceDataInventorySO*> VillagerInventories(ResourceTypeEnum type) const override;
    void InventoryTaken(ResourceDataInventorySO& inventory) override;

    // The current world's manager, or null.
    static VillagersManager* Current();

private:
    int villagerSpawned = 0;  ///< created in this world instance [>= 0]
    engine::Handle<Villager> selectedVillager;
    std::vector<engine::Handle<Villager>> villagers;
};

}  // namespace game
