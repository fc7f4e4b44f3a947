#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/core/GameTypes.h"
#include "game/economy/ResourceDataSO.h"
#include "game/map/FogPropertiesSO.h"
#include "game/map/MapAreaStructure.h"

namespace engine {
class JsonField;
}

namespace game {

// A harvestable placed in a world by hand (the stones among the inner trees).
struct PlacedHarvestableDefinition {
    HarvestableObjectTypeEnum harvestableObjectType = HarvestableObjectTypeEnum::Stone;
    const ResourceDataSO* resourceData = nullptr;  ///< never null once read
    int index = 0;                ///< names its save record with its type and ring [>= 0], unique per both
    engine::Vec3 position{0.0f};  ///< inside the outermost ring
    float rotationY = 0.0f;       ///< degrees about the vertical axis
    int initialAmount = 1;        ///< [>= 1]
    float harvestingTime = 1.0f;  ///< seconds to empty it at speed 1 [> 0]
};

// The map of a world as its file describes it: the rings, what its trees yield and how they look,
// the harvestables placed by hand and the fog.
struct MapDefinition {
    std::vector<MapAreaStructure> mapAreas;        ///< inner first, radii strictly increasing
    const ResourceDataSO* treeResource = nullptr;  ///< what every generated tree yields; never null once read
    int treeVisualStages = 3;                      ///< [>= 1]
    int stoneVisualStages = 3;                     ///< [>= 1]
    std::vector<PlacedHarvestableDefinition> placedHarvestables;
    FogPropertiesSO fog;
    float fireplaceClearing = 0.0f;  ///< [>= 0] metres around the origin kept free of trees
    float siteClearing = 0.0f;       ///< [>= 0] metres around each building site kept free of trees
    // [>= 0] metres around each reserve, when wider than siteClearing: a villager that fills up
    // while standing in a drop zone never enters it again, so no tree may stand in one.
    float reserveClearing = 0.0f;
    std::vector<TreeClearing> treeClearings;  ///< filled once the world's sites are known

    // {"mapAreas": [...], "tree": {"resourceData": "Wood", "visualStages": 3}, "stoneVisualStages": 3,
    //  "placedHarvestables": [{"harvestableObjectType": "Stone", "resourceData": "Stone", "index": 0,
    //  "position": [x, y, z], "rotationY": 0, "initialAmount": 8, "harvestingTime": 9}], "fog": {...},
    //  "clearings": {"fireplace": 6, "sites": 3.5, "reserves": 5}} (clearings optional).
    // Refuses rings out of radius order or too narrow to hold trees, amounts below 1, non-positive
    // times, harvestables beyond the last ring and identities used twice. Throws engine::ContentError.
    static MapDefinition FromJson(const engine::JsonField& json, const ResourceDataLookup& find);

    // The fire's clearing and one clearing of siteClearing around each site position, of
    // reserveClearing round the reserves when that is wider.
    void ClearAround(const std::vector<engine::Vec3>& sites, const std::vector<engine::Vec3>& reserves = {});
};

}  // namespace game
