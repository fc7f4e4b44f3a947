/*
 * Creates villagers up to the number of listed kinds and answers questions and orders for them as
 * a group. villagerSpawned is both the population count and the index of the next kind, so the cap
 * test also guards the list access. Group queries go through Villagers(), which passes over
 * handles whose villager is gone. Resources given here, or reported through InventoryTaken, are
 * followed by UpdateUIandState on the villager concerned.
 */
#include "game/villagers/VillagersManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/villagers/DeckManager.h"
#include "game/villagers/OptionCard.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerDataSO.h"
#include "game/villagers/VillagerHarvestingSystem.h"
#include "game/villagers/VillagerMovement.h"

namespace game {

void VillagersManager::OnCreate() {
    villagerSpawned = 0;
    villagers.clear();
}

VillagersManager* VillagersManager::Current() {
    // Looked up through the current world on each call and not cached, so the answer follows a
    // change of world.
    const HeartholdWorldInstance* registry =
        World::Current ? World::Current->heartholdWorldInstance() : nullptr;
    return registry ? registry->villagersManager() : nullptr;
}

void VillagersManager::SpawnVillager(const VillagerDataSO& kind, const engine::Vec3& position) {
    // With 3 kinds, counts 0 to 2 pass and 3 is turned away, which keeps the index used below
    // inside the list.
    if (IsMaxVillagers())
        return;
    Villager* villager = AddVillager(kind, position);
    if (!villager)
        return;
    // The kind at the current count names the villager, whatever kind its house brought.
    villager->SetData(_villagerDataSos[static_cast<std::size_t>(villagerSpawned)]);
    villager->Init();
    villager->Setup();
    villager->SetFrozen(false);
    // Counted only once a villager exists, so a failed creation does not use up a kind.
    ++villagerSpawned;
}

void VillagersManager::SpawnVillager() {
    if (IsMaxVillagers())
        return;
    const VillagerDataSO* kind = _villagerDataSos[static_cast<std::size_t>(villagerSpawned)];
    // An empty entry spawns nothing and leaves the count as it is, so the next call meets the same
    // entry again.
    if (kind)
        SpawnVillager(*kind, transform().position());
}

// Creates the object as a child of the manager and lists its villager, but does not raise
// villagerSpawned. A villager added by a direct call therefore does not count towards the cap.
Villager* VillagersManager::AddVillager(const VillagerDataSO& kind, const engine::Vec3& position) {
    engine::GameObject& object =
        scene().Instantiate(kind.VillagerTemplate, position, engine::kIdentityRotation, &transform());
    Villager* villager = object.GetComponent<Villager>();
    if (villager)
        villagers.emplace_back(*villager);
    return villager;
}

bool VillagersManager::IsMaxVillagers() const {
    // An empty list of kinds counts as full from the start.
    return villagerSpawned >= static_cast<int>(_villagerDataSos.size());
}

std::vector<Villager*> VillagersManager::Villagers() const {
    std::vector<Villager*> live;
    for (const engine::Handle<Villager>& villager : villagers) {
        if (Villager* alive = villager.get())
            live.push_back(alive);
    }
    return live;
}

bool VillagersManager::VillagersHasEnoughResource(ResourceTypeEnum type, int count) const {
    // The qualifier picks the free function; without it the name would find this member itself.
    return game::VillagersHasEnoughResource(this, type, count);
}

void VillagersManager::RemoveResourcesOnVillagers(ResourceTypeEnum type, int count) {
    game::RemoveResourcesOnVillagers(this, type, count);
}

Villager* VillagersManager::GetClosestVillager(const engine::Vec3& position) const {
    Villager* best = nullptr;
    // Starting from the largest float lets the first unfrozen villager win the comparison; with
    // none, the result stays null.
    float bestDistance = std::numeric_limits<float>::max();
    for (Villager* villager : Villagers()) {
        if (villager->IsFrozen())
            continue;
        const float distance = glm::distance(villager->transform().position(), position);
        if (distance < bestDistance) {
            best = villager;
            bestDistance = distance;
        }
    }
    return best;
}

engine::Transform* VillagersManager::GiveToClosestVillager(ResourceTypeEnum type, int amount,
                                                           const engine::Vec3& near) {
    Villager* villager = GetClosestVillager(near);
    ResourceDataInventorySO* inventory = villager ? villager->GetResourceInventoryData(type) : nullptr;
    // If the nearest villager has no inventory for this type, nothing is given and no other
    // villager is tried. Null tells the caller so, while a transform shows who received the
    // amount.
    if (!inventory)
        return nullptr;
    inventory->AddResource(amount);
    inventory->SaveResource();
    villager->UpdateUIandState();
    return &villager->transform();
}

void VillagersManager::AddVillagerToDeck(Villager& villager, const VillagerDataSO& kind) {
    DeckManager* deck = DeckManager::Instance;
    if (!deck || !deck->pool)
        return;
    OptionCard& card = deck->GetNewCard().SetData(kind);
    card.genericData = std::make_unique<CardData>(villager);
    card.SetVillagerReference(villager);
    deck->AddCard(card);
    deck->Setup();
    villager.UpdateUIandState();
}

void VillagersManager::SetVillagerDestinationFromCard(Villager& villager, const engine::Vec3& destination) {
    VillagerMovement* movement = villager.GetVillagerMovement();
    VillagerHarvestingSystem* harvesting = villager.GetVillagerHarvestingSystem();
    if (!movement || !harvesting)
        return;
    // The query serves here only as a test, since SetHarvestingDestination runs it again for
    // itself. WalkToSpot has no fire check, so a card can also send a villager to a point that a
    // harvesting order would refuse.
    if (harvesting->SetClosestResourceInAreaReferences(destination).empty())
        movement->WalkToSpot(destination);
    else
        movement->SetHarvestingDestination(destination);
}

void VillagersManager::SetSelection(Villager* villager) {
    // The previous villager is stopped even when it is the one being selected again.
    if (Villager* previous = selectedVillager.get())
        previous->Stop();
    selectedVillager = engine::Handle<Villager>(villager);
}

std::vector<ResourceDataInventorySO*> VillagersManager::VillagerInventories(ResourceTypeEnum type) const {
    std::vector<ResourceDataInventorySO*> found;
    for (const Villager* villager : Villagers()) {
        // Villagers without an inventory of this type are left out, so the result can be shorter
        // than the list of villagers.
        if (ResourceDataInventorySO* inventory = villager->GetResourceInventoryData(type))
            found.push_back(inventory);
    }
    return found;
}

void VillagersManager::InventoryTaken(ResourceDataInventorySO& inventory) {
    for (Villager* villager : Villagers()) {
        const auto owned = villager->MyResourcesDataInventorySos();
        // Owners are found by the inventory's address, and the loop goes on after a match, so
        // every villager holding it is refreshed.
        if (std::find(owned.begin(), owned.end(), &inventory) != owned.end())
            villager->UpdateUIandState();
    }
}

}  // namespace game
