/*
 * Keeps one resource count in memory and writes it to the current world's preference store after
 * each change made through its methods. Key and store are looked up anew on every load and save,
 * so both follow the current world. Adding and removing amounts both go through AddClamped.
 */
#include "game/economy/ResourceDataInventorySO.h"

#include "engine/core/Scene.h"
#include "engine/json/JsonField.h"
#include "engine/prefs/Prefs.h"
#include "game/core/World.h"
#include "game/economy/ClampedCount.h"

namespace game {
namespace {

engine::Prefs* CurrentStore() {
    return World::Current ? World::Current->scene().prefs() : nullptr;
}

}  // namespace

std::string ResourceDataInventorySO::PrefKey() const {
    if (!World::Current)
        return {};
    // World index 2 with the suffix "_WoodReserve" gives "2_WoodReserve".
    return std::to_string(World::Current->Index()) + prefSaveString;
}

void ResourceDataInventorySO::LoadData() {
    // Cleared first, so that the count of an earlier world does not stay when there is no store to
    // read.
    currentValue = 0;
    if (const engine::Prefs* store = CurrentStore())
        currentValue = store->GetInt(PrefKey(), 0);
}

void ResourceDataInventorySO::SaveResource() const {
    if (engine::Prefs* store = CurrentStore())
        store->SetInt(PrefKey(), currentValue);
}

void ResourceDataInventorySO::AddResource(int value) {
    currentValue = AddClamped(currentValue, value);
    SaveResource();
}

void ResourceDataInventorySO::RemoveResource(int value) {
    // Widened before negating, since the negative of the lowest int does not fit in an int.
    currentValue = AddClamped(currentValue, -std::int64_t{value});
    SaveResource();
}

// With 5 held, asking for 8 removes 5 and asking for 3 removes 3; with -2 held, nothing is removed
// and the count stays -2.
int ResourceDataInventorySO::TryRemoveResource(int value) {
    // Tested low end first, so a negative `value` (an empty range) hands back that negative amount.
    const int removed = currentValue < 0 ? 0 : (currentValue > value ? value : currentValue);
    currentValue = AddClamped(currentValue, -std::int64_t{removed});
    SaveResource();
    return removed;
}

int ResourceDataInventorySO::EmptyInventory() {
    // A negative count is handed back as it is.
    const int emptied = currentValue;
    currentValue = 0;
    SaveResource();
    return emptied;
}

ResourceDataInventorySO ResourceDataInventorySO::FromJson(const engine::JsonField& json,
                                                          const ResourceDataLookup& find) {
    const ResourceDataSO& resource = ReadResourceReference(json["myResourceData"], find);
    const engine::JsonField suffix = json["prefSaveString"];
    std::string text = suffix.As<std::string>();
    // An empty suffix would store the count under the bare world index, which other keys may share.
    if (text.empty())
        suffix.Fail("must not be empty");
    // The inventory keeps a pointer to the resource data, which therefore has to outlive it.
    return ResourceDataInventorySO(&resource, std::move(text));
}

ResourceDataInventorySO* FindInventoryOfType(std::span<ResourceDataInventorySO* const> inventories,
                                             ResourceTypeEnum type) {
    for (ResourceDataInventorySO* inventory : inventories) {
        if (inventory && inventory->myResourceData && inventory->myResourceData->resourceType == type) {
            return inventory;
        }
    }
    return nullptr;
}

}  // namespace game
