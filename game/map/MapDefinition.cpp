/*
 * Turns a world's map JSON into a MapDefinition and stops at the first bad field, with the error
 * raised on that field. The rings are read first because placed harvestables are checked against
 * the outermost radius and take part of their save identity from the ring they fall in. FromJson
 * only stores the clearing radii; ClearAround makes treeClearings from them once the positions of
 * sites and reserves are known.
 */
#include "game/map/MapDefinition.h"

#include <set>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace game {
namespace {

// std::to_string writes six decimals, so 12.5 comes as 12.500000 and is trimmed back to 12.5. For
// 100 the trimming stops at the decimal point, which keeps the whole number's zeros, and the point
// itself is then removed.
std::string Number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::vector<MapAreaStructure> ReadAreas(const engine::JsonField& json) {
    std::vector<MapAreaStructure> areas;
    if (json.size() == 0)
        json.Fail("must hold at least one ring");
    for (std::size_t i = 0; i < json.size(); ++i) {
        MapAreaStructure area = MapAreaStructure::FromJson(json[i]);
        const float previous = areas.empty() ? 0.0f : areas.back().activeRadius;
        if (!areas.empty() && area.activeRadius <= previous) {
            json[i]["activeRadius"].Fail("must be larger than the previous ring's " + Number(previous));
        }
        // Trees stand between the previous radius and the edge margin inside this one.
        if (area.treeCount > 0 && area.activeRadius - MapAreaStructure::kEdgeMargin <= previous) {
            // After a ring of radius 12 this one must exceed 13.5, as at exactly 13.5 the band for
            // trees has no width. A ring with no trees may be narrower.
            json[i]["activeRadius"].Fail("leaves no room for trees: must exceed " +
                                         Number(previous + MapAreaStructure::kEdgeMargin));
        }
        areas.push_back(std::move(area));
    }
    return areas;
}

// The accepted spellings come from HarvestableTypeName. Fail throws, so nothing is returned after
// the loop.
HarvestableObjectTypeEnum ReadHarvestableType(const engine::JsonField& json) {
    const std::string name = json.As<std::string>();
    for (const auto type : {HarvestableObjectTypeEnum::Tree, HarvestableObjectTypeEnum::Stone}) {
        if (name == HarvestableTypeName(type))
            return type;
    }
    json.Fail("expected \"Tree\" or \"Stone\"");
}

engine::Vec3 ReadPosition(const engine::JsonField& json) {
    if (json.size() != 3)
        json.Fail("expected [x, y, z]");
    return engine::Vec3(json[0].As<float>(), json[1].As<float>(), json[2].As<float>());
}

PlacedHarvestableDefinition ReadPlaced(const engine::JsonField& json, const ResourceDataLookup& find,
                                       float outerRadius) {
    PlacedHarvestableDefinition placed;
    placed.harvestableObjectType = ReadHarvestableType(json["harvestableObjectType"]);
    // Generated trees take every tree index of their ring, from 0 up.
    if (placed.harvestableObjectType == HarvestableObjectTypeEnum::Tree) {
        json["harvestableObjectType"].Fail("only stones are placed by hand: trees are generated");
    }
    // Only the address is kept, so the resource data behind the lookup must outlive the
    // definition.
    placed.resourceData = &ReadResourceReference(json["resourceData"], find);
    placed.index = json["index"].AtLeast(0);
    placed.position = ReadPosition(json["position"]);
    // IndexOfAreaForPosition answers 0 for a point beyond every ring, so without this check a far
    // stone would be filed under the inner one. The length is 3D: height counts too.
    if (glm::length(placed.position) > outerRadius) {
        json["position"].Fail("lies beyond the outermost ring (radius " + Number(outerRadius) + ")");
    }
    placed.rotationY = json.Or("rotationY", 0.0f);
    placed.initialAmount = json["initialAmount"].AtLeast(1);
    placed.harvestingTime = json["harvestingTime"].Above(0.0f);
    return placed;
}

}  // namespace

MapDefinition MapDefinition::FromJson(const engine::JsonField& json, const ResourceDataLookup& find) {
    MapDefinition map;
    map.mapAreas = ReadAreas(json["mapAreas"]);

    const engine::JsonField tree = json["tree"];
    map.treeResource = &ReadResourceReference(tree["resourceData"], find);
    // The struct's own value serves as the default, so a file without the field keeps 3 stages.
    map.treeVisualStages = tree.Or("visualStages", map.treeVisualStages);
    if (map.treeVisualStages < 1)
        tree["visualStages"].Fail("must be >= 1");
    map.stoneVisualStages = json.Or("stoneVisualStages", map.stoneVisualStages);
    if (map.stoneVisualStages < 1)
        json["stoneVisualStages"].Fail("must be >= 1");

    if (const auto placed = json.Find("placedHarvestables")) {
        const float outerRadius = map.mapAreas.back().activeRadius;
        std::set<std::tuple<HarvestableObjectTypeEnum, int, int>> identities;
        for (std::size_t i = 0; i < placed->size(); ++i) {
            PlacedHarvestableDefinition one = ReadPlaced((*placed)[i], find, outerRadius);
            const int ring = IndexOfAreaForPosition(map.mapAreas, one.position);
            // The set refuses a triple it already holds. Two stones with index 0 may stand in
            // rings 0 and 1, but not both in ring 0.
            if (!identities.emplace(one.harvestableObjectType, ring, one.index).second) {
                (*placed)[i]["index"].Fail("names the save record of another harvestable of ring " +
                                           std::to_string(ring));
            }
            map.placedHarvestables.push_back(one);
        }
    }
    map.fog = FogPropertiesSO::FromJson(json["fog"]);
    // Without this section the radii stay 0, which ClearAround reads as no clearing.
    if (const auto clearings = json.Find("clearings")) {
        map.fireplaceClearing = clearings->Or("fireplace", 0.0f);
        if (map.fireplaceClearing < 0.0f)
            (*clearings)["fireplace"].Fail("must be >= 0");
        map.siteClearing = clearings->Or("sites", 0.0f);
        if (map.siteClearing < 0.0f)
            (*clearings)["sites"].Fail("must be >= 0");
        map.reserveClearing = clearings->Or("reserves", 0.0f);
        if (map.reserveClearing < 0.0f)
            (*clearings)["reserves"].Fail("must be >= 0");
    }
    return map;
}

void MapDefinition::ClearAround(const std::vector<engine::Vec3>& sites,
                                const std::vector<engine::Vec3>& reserves) {
    // Rebuilt from scratch, so calling this again replaces the clearings instead of piling them
    // up.
    treeClearings.clear();
    if (fireplaceClearing > 0.0f)
        treeClearings.push_back({engine::Vec3(0.0f), fireplaceClearing});
    // With reserves at 5 and sites at 3.5 each reserve gets its own clearing; at 3.5 or less it
    // gets none. This comes before the early return below, so reserves are cleared even when
    // siteClearing is 0.
    if (reserveClearing > siteClearing) {
        for (const engine::Vec3& reserve : reserves)
            treeClearings.push_back({reserve, reserveClearing});
    }
    if (siteClearing <= 0.0f)
        return;
    for (const engine::Vec3& site : sites)
        treeClearings.push_back({site, siteClearing});
}

}  // namespace game
