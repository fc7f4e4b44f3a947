#pragma once

#include <span>
#include <string>

#include "game/economy/ResourceDataSO.h"

namespace engine {
class JsonField;
}

namespace game {

// One count of one resource, kept in the preference store per world. Shared: every holder that
// refers to the same inventory sees and stores the same count; holders that count apart refer to
// inventories with different suffixes. No capacity and no events: holders bound it and refresh
// their own displays.
//
// The key is the current world's index followed by `prefSaveString`, formed at every load and
// save, so a write after a world switch lands under the new world. The store is the current
// world's scene's: an inventory outlives scenes (content owns it) and must never hold on to one.
// With no current world, or no store, a load reads 0 and a save writes nothing.
class ResourceDataInventorySO {
public:
    ResourceDataInventorySO() = default;
    ResourceDataInventorySO(const ResourceDataSO* resourceData, std::string saveSuffix)
        : myResourceData(resourceData), prefSaveString(std::move(saveSuffix)) {}

    const ResourceDataSO* myResourceData = nullptr;  ///< the type counted; set by content
    std::string prefSaveString;                      ///< key suffix, distinct per counting holder
    int currentValue = 0;  ///< unbounded either way; holders check before they remove

    // Forgets the count, then reads the stored one (0 when absent).
    void LoadData();
    void SaveResource() const;

    const ResourceDataSO* GetResourceData() const { return myResourceData; }
    int GetInventoryCount() const { return currentValue; }

    // Each change is stored at once: a count survives the process being killed between frames.
    void AddResource(int value);
    // May leave the count negative.
    void RemoveResource(int value);
    // Removes what there is, up to `value`: nothing from a negative count. Returns what it removed.
    int TryRemoveResource(int value);
    // Returns the count it cleared.
    int EmptyInventory();

    // "<world index><prefSaveString>"; empty with no current world.
    std::string PrefKey() const;

    // {"myResourceData": "Wood", "prefSaveString": "_WoodReserve"}. Throws engine::ContentError.
    static ResourceDataInventorySO FromJson(const engine::JsonField& json, const ResourceDataLookup& find);
};

// How every holder with several inventories finds the one of a type: the first, in its own order,
// whose resource has that type; null when none does.
ResourceDataInventorySO* FindInventoryOfType(std::span<ResourceDataInventorySO* const> inventories,
                                             ResourceTypeEnum type);

}  // namespace game
