#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/buildings/BuildingPorts.h"
#include "game/core/GameTypes.h"
#include "game/persistence/SaveManager.h"

namespace game {

class BuildingElement;
class ResourceDataInventorySO;

// The build chain of one world: the ordered requests and the saved position in them, the world's
// building sites, the one construction slot and the delivery inventories. Announces every
// completed construction and keeps the world's completion up to date.
class BuildingManager : public SavedStateBehaviour {
public:
    struct BuildingRequest {
        engine::Handle<game::BuildingElement> BuildingElement;  ///< raised by one level
        int level = 0;  ///< the level it stands for in content; the price is always the element's current one
    };

    // The world at hand; null without a current world or without a manager in it.
    static BuildingManager* Current();
    // The preference key of the chain position of the current world.
    static std::string CurrentRequestKey();
    // The key of world `worldIndex`'s chain position: "WORLD_" + index + "_BUILDING_CURRENTREQUEST".
    static std::string RequestKeyOf(int worldIndex);

    void OnCreate() override;

    // --- the chain ------------------------------------------------------------------------------
    int CurrentRequestIndex() const { return currentRequestIndex; }
    // Stores the value and writes it to the preference key at once.
    void CurrentRequestIndex(int value);
    // An index at or past the end counts as done.
    bool HasCompletedAllRequests() const;
    // Only while requests remain.
    const BuildingRequest& GetCurrentBuildingRequest() const;
    // The current request's element can start now: requests remain, nothing is under construction,
    // the element is there and below its last level, and the charged part of its price is held
    // where it will be taken from (the built reserve of that resource, else the villagers).
    bool CanPayCurrentRequest() const;
    // Starts the current request when it can be paid now; true when it started.
    bool StartCurrentRequest();

    // Initialises every element from the save, in order, then sets the world's completion.
    void Setup();
    void BuildingDoneCallback(BuildingElementTypeEnum type, int index, int level);
    // The chain position the buildings' levels stand for: the first request whose building is
    // below the level it stands for (the number of requests when none is).
    int IndexFromBuiltLevels() const;

    // --- the construction slot ------------------------------------------------------------------
    bool IsUnderCrafting() const { return currentCraftingBuildingElement.get() != nullptr; }
    BuildingElement* GetCurrentCraftingElement() const { return currentCraftingBuildingElement.get(); }
    void SetCurrentCraftingBuildingElement(BuildingElement* element);
    // Empties every delivery inventory (each stored at once), then frees the slot.
    void Clear();

    // --- delivery inventories -------------------------------------------------------------------
    const std::vector<ResourceDataInventorySO*>& GetResourceDatas() const {
        return myResourcesDataInventorySos;
    }
    ResourceDataInventorySO* GetResourceInventoryData(ResourceTypeEnum type) const;
    int GetResourceCount(ResourceTypeEnum type) const;
    void AddResourceInReserve(ResourceTypeEnum type, int count);

    // --- the sites ------------------------------------------------------------------------------
    // 0 while a construction runs; else the elements below their last level.
    int CheckBuildingCraftable() const;
    BuildingElement* GetFirecampBuildingElement() const { return firecampBuilding.get(); }
    BuildingElement* GetElementType(BuildingElementTypeEnum type) const;
    // Sum of the levels over the sum of the level counts; 0 for a world without levels.
    float GetPercentageCompletion() const;
    void UpdateAllElements() {}

    void SaveState() override;
    void LoadState() override;

    engine::Event<BuildingElementTypeEnum, int, int> OnBuildingCompleted;  ///< kind, index, new level
    engine::Event<BuildingElement&> OnBuildingStarted;                     ///< a construction took its price

    std::vector<ResourceDataInventorySO*> myResourcesDataInventorySos;  ///< one per type; content owns them
    engine::Handle<BuildingElement> firecampBuilding;
    std::vector<engine::Handle<BuildingElement>> buildingElements;  ///< every site, in content order
    std::vector<BuildingRequest> requests;                          ///< in the order they are built
    BuildingPorts ports;

private:
    void RepairChainPosition();

    engine::Handle<BuildingElement> currentCraftingBuildingElement;
    bool storedIndexPresent_ = false;   ///< the store held something under the position's key
    bool storedIndexReadable_ = false;  ///< and it was a whole number within the chain
    int currentRequestIndex = 0;        ///< [>= 0] the number of requests when all are done
};

}  // namespace game
