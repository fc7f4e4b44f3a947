/*
 * Checks how a map's JSON becomes a MapDefinition and how its fog settings reach the global
 * parameters. Small helpers splice fragments into a complete document, and Read parses it under a
 * fixed file name with a local resource lookup. One test reads a valid map, one feeds documents
 * with a single mistake each and compares the file, field and reason of the error, and the last
 * applies the fog to an empty parameter set.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GlobalParameters.h"
#include "engine/json/ContentError.h"
#include "engine/json/ContentFile.h"
#include "game/map/MapDefinition.h"

namespace game {
namespace {

const ResourceDataSO kWood{ResourceTypeEnum::Wood, "Wood", "Wood"};
const ResourceDataSO kStone{ResourceTypeEnum::Stone, "Stone", "Stone"};

// Whatever is not Wood resolves to stone, so the lookup never yields null. It returns addresses of
// file-level constants, which lets the tests compare resources by pointer after Read has returned.
const ResourceDataSO* Find(ResourceTypeEnum type) {
    return type == ResourceTypeEnum::Wood ? &kWood : &kStone;
}

// A bare member without enclosing braces, because Map places it inside the object it builds.
const std::string kFog =
    R"("fog": {"FogTintColor": [0.6, 0.7, 0.8], "FogTexture": "Fog", "FogTextureScale": 0.05,
       "FogTransitionSize": 4, "FogOutlineStripSize": 0.5, "FogNoiseTexture": "Noise",
       "FogNoiseTextureScale": 0.1, "FogNoiseStrength": 2})";

// Both arguments are whole JSON arrays. The tree and fog parts stay fixed and valid, so a refusal
// can be traced to the rings or the placed objects.
std::string Map(const std::string& rings, const std::string& placed = "[]") {
    return R"({"mapAreas": )" + rings + R"(, "tree": {"resourceData": "Wood"}, "placedHarvestables": )" +
           placed + ", " + kFog + "}";
}

const std::string kRings =
    R"([{"activeRadius": 10, "treeCount": 8, "harvestingTimeTree": 4, "resourcePerTree": 4},
        {"activeRadius": 20, "treeCount": 12, "harvestingTimeTree": 6, "resourcePerTree": 6}])";

// Takes the remaining members as text without braces and closes the object and the array itself.
// The stone stands 12 from the origin, between the two radii of kRings, 10 and 20.
std::string Stone(const std::string& fields) {
    return R"([{"harvestableObjectType": "Stone", "resourceData": "Stone", "index": 0, "position": [12, 0, 0], )" +
           fields + "}]";
}

// The parsed file is gone once this returns, while the definition is used afterwards. The name
// passed to Parse is the one a ContentError must report.
MapDefinition Read(const std::string& text) {
    const engine::ContentFile file = engine::ContentFile::Parse(text, "worlds/test.json");
    return MapDefinition::FromJson(file.root(), Find);
}

TEST(MapContent, ReadsRingsStonesAndFog) {
    const MapDefinition map = Read(Map(kRings, Stone(R"("initialAmount": 9, "harvestingTime": 11)")));
    ASSERT_EQ(map.mapAreas.size(), 2u);
    EXPECT_EQ(map.mapAreas[1].activeRadius, 20.0f);
    EXPECT_EQ(map.mapAreas[1].treeCount, 12);
    EXPECT_EQ(map.treeResource, &kWood);
    ASSERT_EQ(map.placedHarvestables.size(), 1u);
    EXPECT_EQ(map.placedHarvestables[0].resourceData, &kStone);
    EXPECT_EQ(map.placedHarvestables[0].initialAmount, 9);
    EXPECT_EQ(map.fog.FogNoiseStrength, 2.0f);
}

TEST(MapContent, RefusesWhatWouldBreakHarvestingOrTheRings) {
    // Each text holds one mistake, since a read ends at the first error thrown. In the fourth case
    // 11 is larger than 10 and passes the order check, but it misses the 11.5 needed to leave room
    // for trees. The stone at z = 21 lies just outside the outer radius of 20. The last two stones
    // stand at 12 and 15, both in ring 1, so sharing type and index 3 gives them the same save
    // record.
    const struct {
        std::string text, field, reason;
    } cases[] = {
        {Map(R"([{"activeRadius": 10, "treeCount": 8, "harvestingTimeTree": 4, "resourcePerTree": 0}])"),
         "mapAreas[0].resourcePerTree", "must be >= 1"},
        {Map(R"([{"activeRadius": 10, "treeCount": 8, "harvestingTimeTree": 0, "resourcePerTree": 3}])"),
         "mapAreas[0].harvestingTimeTree", "must be > 0"},
        {Map(R"([{"activeRadius": 20, "treeCount": 8, "harvestingTimeTree": 4, "resourcePerTree": 4},
                 {"activeRadius": 10, "treeCount": 8, "harvestingTimeTree": 4, "resourcePerTree": 4}])"),
         "mapAreas[1].activeRadius", "must be larger than the previous ring's 20"},
        {Map(R"([{"activeRadius": 10, "treeCount": 8, "harvestingTimeTree": 4, "resourcePerTree": 4},
                 {"activeRadius": 11, "treeCount": 8, "harvestingTimeTree": 4, "resourcePerTree": 4}])"),
         "mapAreas[1].activeRadius", "leaves no room for trees: must exceed 11.5"},
        {Map(kRings, Stone(R"("initialAmount": 0, "harvestingTime": 5)")),
         "placedHarvestables[0].initialAmount", "must be >= 1"},
        {Map(kRings, Stone(R"("initialAmount": 4, "harvestingTime": -1)")),
         "placedHarvestables[0].harvestingTime", "must be > 0"},
        {Map(kRings,
             R"([{"harvestableObjectType": "Stone", "resourceData": "Stone", "index": 0, "position": [0, 0, 21],
                          "initialAmount": 4, "harvestingTime": 5}])"),
         "placedHarvestables[0].position", "lies beyond the outermost ring (radius 20)"},
        {Map(kRings,
             R"([{"harvestableObjectType": "Tree", "resourceData": "Wood", "index": 0, "position": [1, 0, 1],
                          "initialAmount": 4, "harvestingTime": 5}])"),
         "placedHarvestables[0].harvestableObjectType",
         "only stones are placed by hand: trees are generated"},
        {Map(kRings,
             R"([{"harvestableObjectType": "Stone", "resourceData": "Stone", "index": 3, "position": [12, 0, 0],
                          "initialAmount": 4, "harvestingTime": 5},
                         {"harvestableObjectType": "Stone", "resourceData": "Stone", "index": 3, "position": [0, 0, 15],
                          "initialAmount": 4, "harvestingTime": 5}])"),
         "placedHarvestables[1].index", "names the save record of another harvestable of ring 1"},
        {Map("[]"), "mapAreas", "must hold at least one ring"},
    };
    for (const auto& one : cases) {
        try {
            // The result is dropped on purpose: getting past this call means the mistake was
            // accepted. That is recorded as a non-fatal failure, so the remaining cases still run.
            Read(one.text);
            ADD_FAILURE() << "accepted: " << one.field;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), "worlds/test.json");
            EXPECT_EQ(error.field(), one.field);
            EXPECT_EQ(error.reason(), one.reason);
        }
    }
}

TEST(MapContent, FogWritesItsEightValuesAndLeavesTheFireplacesTwo) {
    engine::GlobalParameters globals;
    const MapDefinition map = Read(Map(kRings));
    // The parameter set starts empty, so the count of eight below covers exactly what Apply wrote.
    map.fog.Apply(globals);
    EXPECT_EQ(globals.all().size(), 8u);
    // The JSON colour has three components; alpha is filled in as 1.
    EXPECT_EQ(globals.GetColor(FogPropertiesSO::kWarFogColor), (engine::Color{0.6f, 0.7f, 0.8f, 1.0f}));
    EXPECT_EQ(globals.GetTexture(FogPropertiesSO::kWarFogTex), "Fog");
    // The single scale 0.05 fills both x and y, and the offset part in z and w stays 0.
    EXPECT_EQ(globals.GetVector(FogPropertiesSO::kWarFogTexST), engine::Vec4(0.05f, 0.05f, 0.0f, 0.0f));
    EXPECT_EQ(globals.GetFloat(FogPropertiesSO::kWarFogTransSize), 4.0f);
    EXPECT_EQ(globals.GetFloat(FogPropertiesSO::kWarFogOutlineStripSize), 0.5f);
    EXPECT_EQ(globals.GetTexture(FogPropertiesSO::kWarFogNoiseTex), "Noise");
    EXPECT_EQ(globals.GetVector(FogPropertiesSO::kWarFogNoiseTexST), engine::Vec4(0.1f, 0.1f, 0.0f, 0.0f));
    EXPECT_EQ(globals.GetFloat(FogPropertiesSO::kWarFogNoiseStrength), 2.0f);
    // The eight values checked above already account for the whole count, so these two were not
    // written at all.
    EXPECT_FALSE(globals.GetFloat(FogPropertiesSO::kWarFogActiveRadius));
    EXPECT_FALSE(globals.GetVector(FogPropertiesSO::kWarFogActiveCenter));
}

}  // namespace
}  // namespace game
