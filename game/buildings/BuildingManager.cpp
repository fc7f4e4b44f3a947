/*
 * Keeps the chain of building requests of a world and the link to its building elements. LoadState
 * reads the stored position when the manager is created; Setup then loads the elements, checks the
 * position against their levels and resumes a construction already paid for. During play
 * StartCurrentRequest starts the element the position points at, and that element reports back
 * through Clear and BuildingDoneCallback, which moves the position on. Position and levels have to
 * agree, and the levels win when they do not.
 */
#include "game/buildings/BuildingManager.h"

#include <algorithm>
#include <optional>
#include <vector>
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"

#include "game/buildings/BuildingElement.h"
#include "game/core/World.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/ui/PlayerNotices.h"

namespace game {

// Null whenever there is no current world, no registry or no manager in it, so callers test the
// result.
BuildingManager* BuildingManager::Current() {
    if (!World::Current)
        return nullptr;
    const HeartholdWorldInstance* registry = World::Current->heartholdWorldInstance();
    return registry ? registry->buildingManager() : nullptr;
}

std::string BuildingManager::RequestKeyOf(int worldIndex) {
    // World 2 gives WORLD_2_BUILDING_CURRENTREQUEST. Saved games are found by this exact text, so
    // changing it would lose their stored positions.
    return "WORLD_" + std::to_string(worldIndex) + "_BUILDING_CURRENTREQUEST";
}

std::string BuildingManager::CurrentRequestKey() {
    return RequestKeyOf(World::Current ? World::Current->Index() : 0);
}

void BuildingManager::OnCreate() {
    LoadState();
}

void BuildingManager::LoadState() {
    const engine::Prefs* store = scene().prefs();
    const std::string key = CurrentRequestKey();
    const std::vector<std::string> none;
    const std::vector<std::string>& setAside = store ? store->setAsideKeys() : none;
    const std::optional<int> stored = store ? store->FindInt(key) : std::nullopt;
    // Has to be worked out before the position is written back below, since that write creates the
    // key. A key the store set aside counts as present too, so that its repair is reported to the
    // player. As for the range, the chain's length is itself a valid position meaning all done:
    // with 5 requests, 5 is accepted and 6 is not.
    storedIndexPresent_ =
        store && (store->HasKey(key) || std::find(setAside.begin(), setAside.end(), key) != setAside.end());
    // Only a whole number within the chain is a position; anything else is rebuilt once the
    // buildings have their levels (Setup).
    storedIndexReadable_ = stored && *stored >= 0 && static_cast<std::size_t>(*stored) <= requests.size();
    // Written straight back, so the key exists from the first load on.
    CurrentRequestIndex(storedIndexReadable_ ? *stored : 0);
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

// Changes the position in memory and in the store together; going around it would leave the two
// apart.
void BuildingManager::CurrentRequestIndex(int value) {
    currentRequestIndex = value;
    if (engine::Prefs* store = scene().prefs())
        store->SetInt(CurrentRequestKey(), value);
}

bool BuildingManager::HasCompletedAllRequests() const {
    return static_cast<std::size_t>(currentRequestIndex) >= requests.size();
}

const BuildingManager::BuildingRequest& BuildingManager::GetCurrentBuildingRequest() const {
    // Valid only while requests remain: at the end of the chain at() throws, so check
    // HasCompletedAllRequests first.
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
    // The element is used without a test because CanPayCurrentRequest has just found it present
    // and able to pay.
    return GetCurrentBuildingRequest().BuildingElement->StartCrafting();
}

// The order matters. Elements load their levels first, because the repair compares the position
// with them, and the repair comes before a paid construction resumes, because its completion
// advances the position by one.
void BuildingManager::Setup() {
    for (const engine::Handle<BuildingElement>& element : buildingElements) {
        if (element)
            element->InitByBuildingManager(*this);
    }
    RepairChainPosition();
    // A construction paid for before the game stopped completes now: the player paid for it.
    for (const engine::Handle<BuildingElement>& element : buildingElements) {
        if (element && element->WasPaidFor()) {
            element->CompletePaidConstruction();
            // One is enough: the manager tracks a single current construction, and another element
            // would be refused while it runs.
            break;
        }
    }
    // A world whose buildings already have levels shows its true completion from the start.
    if (World::Current)
        World::Current->SetCompletionPercentage(GetPercentageCompletion());
}

// Finds the first request whose building is below the level it asks for. With requests A to 1, B
// to 1 and A to 2, and both buildings at level 1, the result is 2. Requests without an element are
// passed over, and a fully met chain gives its length.
int BuildingManager::IndexFromBuiltLevels() const {
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const BuildingElement* element = requests[i].BuildingElement.get();
        if (element && element->GetLevel() < requests[i].level)
            return static_cast<int>(i);
    }
    return static_cast<int>(requests.size());
}

// The position is stored in the same commit as the levels, so the two agree in a whole store; a
// position that does not (damaged, missing, of another kind, or beside an older copy of the save
// document) is rebuilt from the levels, which are what the player sees.
void BuildingManager::RepairChainPosition() {
    const int rebuilt = IndexFromBuiltLevels();
    if (rebuilt == currentRequestIndex && storedIndexReadable_)
        return;
    // A store that never had a position, as in a new game, is filled in quietly; the player is
    // told only when a stored one was replaced.
    const bool told = storedIndexPresent_ && (rebuilt != currentRequestIndex || !storedIndexReadable_);
    // Kept for the notice, since the next line overwrites the old position.
    const int was = currentRequestIndex;
    CurrentRequestIndex(rebuilt);
    if (told) {
        PlayerNotices::Tell(
            "The build chain was repaired from your buildings.",
            "the stored build chain position of world " +
                std::to_string(World::Current ? World::Current->Index() : 0) +
                (storedIndexReadable_ ? " was " + std::to_string(was) : std::string(" could not be read")) +
                ", which its buildings' levels do not match; it goes on at request " +
                std::to_string(rebuilt) + " of " + std::to_string(requests.size()));
    }
}

void BuildingManager::BuildingDoneCallback(BuildingElementTypeEnum type, int index, int level) {
    // The position moves before the event, so listeners already see the next request as current.
    // The element has raised its level by then, so the completion share below includes it.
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
    // Stores the counts after each delivery, for all inventories and not just the one that
    // changed.
    SaveState();
}

// Counts the sites still below their last level, whether or not their price can be paid. It is 0
// while a construction runs.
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
        // With several elements of one kind, the first in list order is returned.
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
    // A fraction from 0 to 1, not a number out of 100: one site at level 1 of 3 and another at 2
    // of 2 give 3 / 5 = 0.6. Sites with more levels therefore weigh more, and a world with no
    // levels gives 0 instead of dividing by zero.
    return levelCount > 0 ? static_cast<float>(static_cast<double>(levels) / static_cast<double>(levelCount))
                          : 0.0f;
}

}  // namespace game
