// The building content checker: a good world loads; each broken one names file, field and reason.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/BuildingContent.h"
#include "engine/json/ContentError.h"
#include "engine/json/ContentFile.h"

namespace content {
namespace {

using game::ResourceTypeEnum;

// The broken cases edit this text and the world below by exact match, so a change of spelling or
// spacing here has to be repeated in them. The second fire level leaves out moneyReward, which the
// loader accepts.
constexpr const char* kDefinitions = R"({"buildings": [
  {"id": "fire", "publicNameTitle": "Fire", "buildingElementTypeEnum": "Fireplace", "levelDatas": [
    {"resourceCost": {"resourcesNeeds": [{"neededResource": "Wood", "needAmount": 5}]}, "moneyReward": 10},
    {"resourceCost": {"resourcesNeeds": [{"neededResource": "Stone", "needAmount": 8}]}}]},
  {"id": "wood", "publicNameTitle": "Wood Reserve", "buildingElementTypeEnum": "WoodReserve", "levelDatas": [
    {"resourceCost": {"resourcesNeeds": [{"neededResource": "Wood", "needAmount": 5}]}}]},
  {"id": "stone", "publicNameTitle": "Stone Reserve", "buildingElementTypeEnum": "StoneReserve", "levelDatas": [
    {"resourceCost": {"resourcesNeeds": [{"neededResource": "Wood", "needAmount": 10}]}}]}
]})";

// Fire 1 from the villagers, the Wood reserve, the Stone reserve, then fire 2 in Stone.
constexpr const char* kWorld = R"({
  "deliveryInventories": ["DeliveryWood", "DeliveryStone"],
  "buildings": [
    {"id": "fire", "definition": "fire", "position": [0, 0, 0]},
    {"id": "wood", "definition": "wood", "position": [5, 0, 0],
     "reserve": {"inventory": "ReserveWood", "capacities": [30]}},
    {"id": "stone", "definition": "stone", "position": [-5, 0, 0],
     "reserve": {"inventory": "ReserveStone", "capacities": [20]}}],
  "requests": [{"building": "fire", "level": 1}, {"building": "wood"}, {"building": "stone"},
               {"building": "fire", "level": 2}]
})";

// Loads definitions and a world from text, with four inventories that the world can name by ID.
// The loaded content points into the fixture's members, so it must not be used after the test
// ends.
class BuildingContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        inventories.emplace("DeliveryWood", game::ResourceDataInventorySO(&wood, "_D_WOOD"));
        inventories.emplace("DeliveryStone", game::ResourceDataInventorySO(&stone, "_D_STONE"));
        inventories.emplace("ReserveWood", game::ResourceDataInventorySO(&wood, "_R_WOOD"));
        inventories.emplace("ReserveStone", game::ResourceDataInventorySO(&stone, "_R_STONE"));
    }

    WorldBuildingsContent Load(const std::string& definitionsText, const std::string& worldText) {
        // Anything other than Wood resolves to Stone, which is enough because the texts name only
        // these two.
        const game::ResourceDataLookup find = [this](ResourceTypeEnum type) {
            return type == ResourceTypeEnum::Wood ? &wood : &stone;
        };
        // The definitions go first because the world's sites refer to them by ID, and they are
        // cleared so that each load starts from nothing.
        definitions.clear();
        const engine::ContentFile defs = engine::ContentFile::Parse(definitionsText, "buildings.json");
        LoadBuildingDefinitions(defs.root(), find, definitions);
        // The name given here is the one the error messages begin with; the text never comes from
        // a real file.
        const engine::ContentFile world = engine::ContentFile::Parse(worldText, "worlds/w.json");
        // An unknown ID gives null, which leaves it to the loader to decide what to report.
        return LoadWorldBuildings(world.root(), definitions, find, [this](std::string_view id) {
            const auto found = inventories.find(std::string(id));
            return found == inventories.end() ? nullptr : &found->second;
        });
    }

    // Changes the first match only. A text that is not found fails the test, since otherwise the
    // good content would be loaded and the case would no longer test its own error.
    static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }

    game::ResourceDataSO wood{ResourceTypeEnum::Wood, "Wood", "Wood"};
    game::ResourceDataSO stone{ResourceTypeEnum::Stone, "Stone", "Stone"};
    // A map keeps its entries at fixed addresses, which matters because the loaded sites hold
    // pointers to them. It is declared after the two resources its inventories point at.
    std::map<std::string, game::ResourceDataInventorySO> inventories;
    BuildingDefinitions definitions;
};

TEST_F(BuildingContentTest, AGoodWorldLoadsWithItsChain) {
    const WorldBuildingsContent world = Load(kDefinitions, kWorld);
    ASSERT_EQ(world.sites.size(), 3u);
    EXPECT_EQ(world.sites[1].reserveInventory, &inventories.at("ReserveWood"));
    ASSERT_EQ(world.requests.size(), 4u);
    // Requests name a building by ID and are resolved to its position in the site list, so both
    // requests for the fire carry site 0.
    EXPECT_EQ(world.requests[3].site, 0u);
    EXPECT_EQ(world.requests[3].level, 2);
    EXPECT_EQ(world.deliveryInventories.size(), 2u);
    EXPECT_EQ(definitions.at("fire")->levelDatas[0].moneyReward, 10);
}

TEST_F(BuildingContentTest, BrokenContentIsRefusedNamingFileFieldAndReason) {
    struct Case {
        const char* name;
        // Tells which of the two texts the replacement is made in; the other is loaded unchanged.
        bool inDefinitions;
        const char* from;
        const char* to;
        const char* message;
    };
    // Each case makes one edit, and the request numbers in the messages count after it. A second
    // "wood" inserted as request 3 would raise a one-level building twice. Removing "stone" moves
    // the second fire level up to request 2, where its Stone price has no built reserve behind it.
    // With a capacity of 7, the same price of 8 can never be gathered. Dropping the last request
    // leaves the fire at 1 of its 2 levels, so a chain must also build every level.
    const Case cases[] = {
        {"unknown building in a request", false, R"({"building": "wood"})", R"({"building": "mill"})",
         "worlds/w.json: requests[1].building: no building 'mill' in this world"},
        {"chain overruns a level table", false, R"({"building": "stone"},)",
         R"({"building": "stone"}, {"building": "wood"},)",
         "worlds/w.json: requests[3].building: raises 'wood' past its last level (1)"},
        {"negative cost", true, R"("needAmount": 10)", R"("needAmount": -3)",
         "buildings.json: buildings[2].levelDatas[0].resourceCost.resourcesNeeds[0].needAmount: must be >= "
         "0"},
        {"price without a unit", true,
         R"({"resourceCost": {"resourcesNeeds": [{"neededResource": "Wood", "needAmount": 10}]}})",
         R"({"resourceCost": {"resourcesNeeds": []}})",
         "buildings[2].levelDatas[0].resourceCost: needs at least one"},
        {"a level never built", false, R"({"building": "stone"},
               {"building": "fire", "level": 2}])",
         R"({"building": "stone"}])", "worlds/w.json: requests: leave 'fire' at level 1 of 2"},
        {"Stone before its reserve", false, R"({"building": "stone"},)", "",
         "requests[2].building: costs Stone before the Stone reserve is built"},
        {"price beyond the reserve", false, R"("capacities": [20])", R"("capacities": [7])",
         "requests[3].building: costs 8 Stone but the Stone reserve holds at most 7 by then"},
        {"stated level out of step", false, R"("level": 2)", R"("level": 3)",
         "requests[3].level: 'fire' reaches level 2 here"},
        {"unknown definition", false, R"("definition": "stone")", R"("definition": "quarry")",
         "buildings[2].definition: no building definition 'quarry'"},
        {"reserve of the wrong type", false, R"("inventory": "ReserveWood")",
         R"("inventory": "ReserveStone")", "buildings[1].reserve.inventory: must count Wood"},
        {"reserve without capacities for its levels", false, R"("capacities": [30])", R"("capacities": [])",
         "buildings[1].reserve.capacities: needs one capacity for each of its 1 levels"},
        {"two fireplaces", false, R"({"id": "fire", "definition": "fire", "position": [0, 0, 0]},)",
         R"({"id": "fire", "definition": "fire", "position": [0, 0, 0]},
            {"id": "fire2", "definition": "fire", "buildingID": 1, "position": [0, 0, 9]},)",
         "worlds/w.json: buildings: needs exactly one Fireplace, found 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string definitionsText =
            c.inDefinitions ? Replaced(kDefinitions, c.from, c.to) : kDefinitions;
        const std::string worldText = c.inDefinitions ? kWorld : Replaced(kWorld, c.from, c.to);
        // Only a ContentError counts as a refusal. Another kind of exception leaves the loop and
        // fails the test.
        try {
            Load(definitionsText, worldText);
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& error) {
            // Searched as a part of the message, so a case may leave out the file name and check
            // just the field and the reason.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace content
