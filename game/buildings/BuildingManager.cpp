#include "game/buildings/BuildingManager.h"

#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "game/buildings/BuildingElement.h"
#include "game/core/World.h"
#include "game/economy/ResourceDataInventorySO.h"

namespace game {

BuildingManager* BuildingManager::Current() {
    if (!World::Current)
        return nullptr;
    const HeartholdWorldInstance* registry = World::Current->heartholdWorldInstance();
    return registry ? registry->buildingManager() : nullptr;
}

std::string BuildingManager::CurrentRequestKey() {
    return "WORLD_" + std::to_string(World::Current ? World::Current->Index() : 0) +
           "_BUILDING_CURRENTREQUEST";
}

void BuildingManager::OnCreate() {
    LoadState();
}

void BuildingManager::LoadState() {
    const engine::Prefs* store = scene().prefs();
    const int stored = store ? store->GetInt(CurrentRequestKey(), 0) : 0;
    // Written straight back, so the key exists from the first load on. The index only grows, so a
    // negative one can only be damage: the chain starts over rather than reading before its start.
    CurrentRequestIndex(stored < 0 ? 0 : stored);
    for (ResourceDataInventorySO* inventory : myResourcesDataInventorySos) {
        if (inventory)
            inventory->LoadData();
    }
}

void BuildingManager::SaveState() {
    for (const ResourceDataInventorySO* inventory : myResourcesDataInventorySos) {
        if (inventory)
            inventory->SaveResource();
    }
}

void BuildingManager::CurrentRequestIndex(int value) {
    currentRequestIndex = value;
    if (engine::Prefs* store = scene().prefs())
        store->SetInt(CurrentRequestKey(), value);
}

bool BuildingManager::HasCompletedAllRequests() const {
    return static_cast<std::size_t>(currentRequestIndex) >= requests.size();
}

const BuildingManager::BuildingRequest& BuildingManager::GetCurrentBuildingRequest() const {
    return requests.at(static_cast<std::size_t>(currentRequestIndex));
}

bool BuildingManager::CanPayCurrentRequest() const {
    if (HasCompletedAllRequests() || IsUnderCrafting())
        return false;
    const BuildingElement* element = GetCurrentBuildingRequest().BuildingElement.get();
    return element && element->CanPayNextLevel();
}

bool BuildingManager::StartCurrentRequest() {
    if (!CanPayCurrentRequest())
        return false;
    return GetCurrentBuildingRequest().BuildingElement->StartCrafting();
}

void BuildingManager::Setup() {
    for (const engine::Handle<BuildingElement>& element : buildingElements) {
        if (element)
            element->InitByBuildingManager(*this);
    }
    // A world whose buildings already have levels shows its true completion from the start.
    if (World::Current)
        World::Current->SetCompletionPercentage(GetPercentageCompletion());
}

void BuildingManager::BuildingDoneCallback(BuildingElementTypeEnum type, int index, int level) {
    CurrentRequestIndex(currentRequestIndex + 1);
    OnBuildingCompleted.Invoke(type, index, level);
    if (World::Current)
        World::Current->SetCompletionPercentage(GetPercentageCompletion());
}

void BuildingManager::SetCurrentCraftingBuildingElement(BuildingElement* element) {
    currentCraftingBuildingElement = engine::Handle<BuildingElement>(element);
}

void BuildingManager::Clear() {
    for (ResourceDataInventorySO* inventory : myResourcesDataInventorySos) {
        if (inventory)
            inventory->EmptyInventory();
    }
    currentCraftingBuildingElement.Reset();
}

ResourceDataInventorySO* BuildingManager::GetResourceInventoryData(ResourceTypeEnum type) const {
    return FindInventoryOfType(myResourcesDataInventorySos, type);
}

int BuildingManager::GetResourceCount(ResourceTypeEnum type) const {
    const ResourceDataInventorySO* inventory = GetResourceInventoryData(type);
    return inventory ? inventory->GetInventoryCount() : 0;
}

void BuildingManager::AddResourceInReserve(ResourceTypeEnum type, int count) {
    if (ResourceDataInventorySO* inventory = GetResourceInventoryData(type))
        inventory->AddResource(count);
    SaveState();
}

int BuildingManager::CheckBuildingCraftable() const {
    if (IsUnderCrafting())
        return 0;
    int craftable = 0;
    for (const engine::Handle<BuildingElement>& element : buildingElements) {
        if (element && element->GetLevel() < element->LevelCount() && !element->IsUnderCrafting())
            ++craftable;
    }
    return craftable;
}

BuildingElement* BuildingManager::GetElementType(BuildingElementTypeEnum type) const {
    for (const engine::Handle<BuildingElement>& element : buildingElements) {
        if (element && element->BuildingElementType() == type)
            return element.get();
    }
    return nullptr;
}

float BuildingManager::GetPercentageCompletion() const {
    long long levels = 0;
    long long levelCount = 0;
    for (const engine::Handle<BuildingElement>& element : buildingElements) {
        if (!element)
            continue;
        levels += element->GetLevel();
        levelCount += element->LevelCount();
    }
    return levelCount > 0 ? static_cast<float>(static_cast<double>(levels) / static_cast<double>(levelCount))
                          : 0.0f;
}

}  // namespace game
