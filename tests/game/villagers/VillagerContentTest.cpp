// The villager content: kinds with their own inventories and template, and a world's houses, each
// refused with the field at fault.
#include <gtest/gtest.h>

#include <string>

#include "content/BuildingContent.h"
#include "content/VillagerContent.h"
#include "engine/json/ContentError.h"
#include "engine/json/ContentFile.h"
#include "game/buildings/BuildingDataSO.h"
#include "game/progression/UpgradeData.h"

namespace content {
namespace {

// The loader gets the addresses of these two, Wood first, and a kind's inventories follow that
// order: index 0 counts Wood and index 1 counts Stone. The tests compare addresses, so a copy of
// either would not match.
const game::ResourceDataSO kWood{game::ResourceTypeEnum::Wood, "Wood", "Wood"};
const game::ResourceDataSO kStone{game::ResourceTypeEnum::Stone, "Stone", "Stone"};

// The settings come as the inside of an object, without braces, while the kinds come as a whole
// JSON value. For example, settings "a": 1 with kinds [] give {"settings": {"a": 1}, "kinds": []}.
std::string Villagers(const std::string& settings, const std::string& kinds) {
    return R"({"settings": {)" + settings + R"(}, "kinds": )" + kinds + "}";
}

// Settings that load without complaint, so a case that breaks a kind has no second fault. The two
// upgrade names must match the ids that Read resolves.
const std::string kSettings =
    R"("resourceSnapDistance": 1.5, "strokeLength": 0.8, "hitTime": 0.4, "skins": 3,
       "speedUpgrade": "speed", "capacityUpgrade": "capacity")";
// The second kind leaves out cardName and skin, so loading this list also shows that both are
// optional.
const std::string kKinds = R"([{"id": "v1", "cardName": "Bram", "eventName": "Villager_1", "skin": 2},
                               {"id": "v2", "eventName": "Villager_2"}])";

// Owns whatever the loaded content points at: upgrade tracks, building definitions and sites. A
// world's content points on into the kinds held by villagers, so that member has to stay unchanged
// while a world is being checked.
class VillagerContentTest : public ::testing::Test {
protected:
    // Lets a ContentError pass through to the test. The parsed file is gone when this returns, so
    // the tests read only what the loader put into villagers.
    void Read(const std::string& text) {
        const engine::ContentFile file = engine::ContentFile::Parse(text, "villagers.json");
        LoadVillagers(
            file.root(), {&kWood, &kStone},
            [this](std::string_view id) -> game::UpgradeData* {
                // Any other id gives null, which the loader turns into "no upgrade track".
                return id == "speed" ? &speed : id == "capacity" ? &capacity : nullptr;
            },
            villagers);
    }
    // Call Read first: kind names are looked up in villagers and site names in buildings, so with
    // no kinds loaded every villager name would be refused.
    WorldVillagersContent ReadWorld(const std::string& text) {
        const engine::ContentFile file = engine::ContentFile::Parse(text, "villagers.json");
        return LoadWorldVillagers(file.root(), villagers, buildings);
    }
    // The house sits at index 1, behind a site that is no house, so a site index left at 0 cannot
    // pass for a correct lookup.
    void SetUp() override {
        house.buildingElementTypeEnum = game::BuildingElementTypeEnum::House;
        reserve.buildingElementTypeEnum = game::BuildingElementTypeEnum::WoodReserve;
        buildings.sites.resize(2);
        buildings.sites[0].id = "wood_reserve";
        buildings.sites[0].definition = &reserve;
        buildings.sites[1].id = "house_first";
        buildings.sites[1].definition = &house;
    }

    game::UpgradeData speed, capacity;
    game::BuildingDataSO house, reserve;
    WorldBuildingsContent buildings;
    VillagersContent villagers;
};

TEST_F(VillagerContentTest, KindsCountApartAndHousesNameTheirKind) {
    Read(Villagers(kSettings, kKinds));
    ASSERT_EQ(villagers.kinds.size(), 2u);
    const VillagerKindContent& first = villagers.kinds[0];
    EXPECT_EQ(first.data.cardName, "Bram");
    EXPECT_EQ(first.skin, 2);
    EXPECT_FALSE(first.data.VillagerTemplate.empty());
    // The save name carries the kind's id and the resource, which keeps two kinds from sharing one
    // saved count.
    EXPECT_EQ(first.inventories[0].prefSaveString, "_VILLAGER_v1_WOOD");
    EXPECT_EQ(first.inventories[1].GetResourceData(), &kStone);
    EXPECT_EQ(villagers.settings.speedUpgrade, &speed);

    // The world lists the kinds in the opposite order to the file, so its first entry must be
    // villagers.kinds[1]; matching by position instead of id would fail.
    const WorldVillagersContent world =
        ReadWorld(R"({"kinds": ["v2", "v1"], "houses": [{"site": "house_first", "villager": "v1"}]})");
    ASSERT_EQ(world.kinds.size(), 2u);
    EXPECT_EQ(world.kinds[0], &villagers.kinds[1].data);
    ASSERT_EQ(world.houses.size(), 1u);
    EXPECT_EQ(world.houses[0].site, 1u);
    EXPECT_EQ(world.houses[0].villager, &first.data);
}

TEST_F(VillagerContentTest, RefusesWhatWouldBreakAVillager) {
    // Each text holds a single fault, and field is the path to it, with list entries counted from
    // 0: kinds[1].id is the second kind's id.
    const struct {
        std::string text, field, reason;
    } cases[] = {
        {Villagers(R"("resourceSnapDistance": 0, "strokeLength": 0.8, "hitTime": 0.4, "skins": 3,
                      "speedUpgrade": "speed", "capacityUpgrade": "capacity")",
                   kKinds),
         "settings.resourceSnapDistance", "must be > 0"},
        {Villagers(R"("resourceSnapDistance": 1, "strokeLength": 0.8, "hitTime": 1.5, "skins": 3,
                      "speedUpgrade": "speed", "capacityUpgrade": "capacity")",
                   kKinds),
         "settings.hitTime", "must be <= 1"},
        {Villagers(R"("resourceSnapDistance": 1, "strokeLength": 0.8, "hitTime": 0.4, "skins": 0,
                      "speedUpgrade": "speed", "capacityUpgrade": "capacity")",
                   kKinds),
         "settings.skins", "must be >= 1"},
        {Villagers(R"("resourceSnapDistance": 1, "strokeLength": 0.8, "hitTime": 0.4, "skins": 1,
                      "speedUpgrade": "boots", "capacityUpgrade": "capacity")",
                   kKinds),
         "settings.speedUpgrade", "no upgrade track 'boots'"},
        {Villagers(kSettings, "[]"), "kinds", "must list at least one villager"},
        {Villagers(kSettings, R"([{"id": "v1", "eventName": "A"}, {"id": "v1", "eventName": "B"}])"),
         "kinds[1].id", "'v1' is used twice"},
        {Villagers(kSettings, R"([{"id": "v1", "eventName": ""}])"), "kinds[0].eventName",
         "must not be empty"},
        {Villagers(kSettings, R"([{"id": "v1", "eventName": "A", "skin": -1}])"), "kinds[0].skin",
         "must be >= 0"},
    };
    for (const auto& one : cases) {
        // Starts each case empty, so nothing an earlier case loaded can affect the next.
        villagers = {};
        try {
            Read(one.text);
            // Reached only when Read did not throw. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted: " << one.field;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), "villagers.json");
            EXPECT_EQ(error.field(), one.field);
            EXPECT_EQ(error.reason(), one.reason);
        }
    }
}

TEST_F(VillagerContentTest, RefusesHousesThatAreNoneOrNameNoKind) {
    Read(Villagers(kSettings, kKinds));
    // Where the house is at fault the kinds list is empty, and the other way round. The repeated
    // house names two different, existing villagers, so only the site can be what is refused.
    const struct {
        std::string text, field, reason;
    } cases[] = {
        {R"({"kinds": ["v9"], "houses": []})", "kinds[0]", "no villager kind 'v9'"},
        {R"({"kinds": [], "houses": [{"site": "shed", "villager": "v1"}]})", "houses[0].site",
         "no building site 'shed'"},
        {R"({"kinds": [], "houses": [{"site": "wood_reserve", "villager": "v1"}]})", "houses[0].site",
         "'wood_reserve' is no house"},
        {R"({"kinds": [], "houses": [{"site": "house_first", "villager": "v1"},
                                     {"site": "house_first", "villager": "v2"}]})",
         "houses[1].site", "'house_first' is given twice"},
        {R"({"kinds": [], "houses": [{"site": "house_first", "villager": "v3"}]})", "houses[0].villager",
         "no villager kind 'v3'"},
    };
    for (const auto& one : cases) {
        try {
            ReadWorld(one.text);
            ADD_FAILURE() << "accepted: " << one.field;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.field(), one.field);
            EXPECT_EQ(error.reason(), one.reason);
        }
    }
}

}  // namespace
}  // namespace content
