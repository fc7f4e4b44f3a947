#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/buildings/BuildingDataSO.h"
#include "game/economy/ResourceDataInventorySO.h"

namespace engine {
class JsonField;
}

namespace content {

// The building definitions by content id; the game holds on to their addresses.
using BuildingDefinitions = std::map<std::string, std::unique_ptr<game::BuildingDataSO>, std::less<>>;
// An inventory by its content id; null when there is none.
using InventoryLookup = std::function<game::ResourceDataInventorySO*(std::string_view)>;

// One building site of a world.
struct BuildingSiteContent {
    std::string id;  ///< unique in its world; requests name sites by it
    const game::BuildingDataSO* definition = nullptr;
    int buildingID = 0;  ///< unique per kind in its world
    int startLevel = 0;  ///< [0, the definition's level count]
    engine::Vec3 position{0.0f};
    float yawDegrees = 0.0f;
    game::ResourceDataInventorySO* reserveInventory = nullptr;  ///< reserves only
    std::vector<int> capacities;                                ///< reserves only; one per level [>= 0]
    // A site with a price of its own has that one level instead of the definition's table.
    std::optional<game::BuildingDataSO::BuildingLevelData> uniqueBuildingLevelData;

    game::BuildingElementTypeEnum type() const { return definition->BuildingElementType(); }
    int LevelCount() const { return uniqueBuildingLevelData ? 1 : definition->LevelCount(); }
    // The price of the step from `level`, when it does not depend on where the site stands.
    const game::BuildingDataSO::BuildingLevelData* FixedPrice(int level) const;
};

struct BuildingRequestContent {
    std::size_t site = 0;  ///< into the world's sites
    int level = 0;         ///< the level the request raises its site to
};

// A world's sites and build chain, checked against each other.
struct WorldBuildingsContent {
    std::vector<BuildingSiteContent> sites;
    std::vector<BuildingRequestContent> requests;
    std::vector<game::ResourceDataInventorySO*> deliveryInventories;  ///< one per resource type

    // The first site of a kind; null when there is none.
    const BuildingSiteContent* FirstOfType(game::BuildingElementTypeEnum type) const;
};

// {"buildings": [{"id": "wood_reserve", ...definition...}, ...]}. Throws engine::ContentError.
void LoadBuildingDefinitions(const engine::JsonField& root, const game::ResourceDataLookup& find,
                             BuildingDefinitions& definitions);

// The "buildings", "requests" and "deliveryInventories" of a world file. Refuses, naming the field:
// an unknown definition, inventory or site; a kind without its one fireplace; a reserve without
// its inventory of the right type or a capacity for every level; a chain that raises a site past
// its last level, leaves a level unbuilt, costs Stone before the Stone reserve is built, or asks
// more of a reserve than it can hold at that point. Throws engine::ContentError.
WorldBuildingsContent LoadWorldBuildings(const engine::JsonField& root,
                                         const BuildingDefinitions& definitions,
                                         const game::ResourceDataLookup& find,
                                         const InventoryLookup& inventories);

}  // namespace content
