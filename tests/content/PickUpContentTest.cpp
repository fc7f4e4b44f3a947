// A world's pick-ups as its file gives them, and the mistakes that stop the game before it starts.
#include <gtest/gtest.h>

#include <string>

#include "content/PickUpContent.h"
#include "engine/json/ContentError.h"
#include "engine/json/ContentFile.h"
#include "game/map/MapDefinition.h"

namespace content {
namespace {

// Ring radii of 10 and 20 decide which positions the tests may use: 15 from the centre lies within
// the outer ring, 21 is past it.
game::MapDefinition TwoRings() {
    game::MapDefinition map;
    map.mapAreas.resize(2);
    map.mapAreas[0].activeRadius = 10.0f;
    map.mapAreas[1].activeRadius = 20.0f;
    return map;
}

// Parses the text and loads its pick-ups against the two-ring map. The path names no file on disk;
// it is the label that a ContentError later gives back from file().
WorldPickUpsContent Read(const std::string& text) {
    const engine::ContentFile file = engine::ContentFile::Parse(text, "worlds/test.json");
    const game::MapDefinition map = TwoRings();
    return LoadWorldPickUps(file.root(), &map);
}

TEST(PickUpContent, ReadsToolsRewardsAndBagDrops) {
    // Between them the entries give optional fields and leave them out: the tool sets
    // interactionType while the first reward omits it, and the second reward turns activeSave off.
    // The money reward stands at z = 15, between the two radii, so it is accepted for the outer
    // ring.
    const WorldPickUpsContent read = Read(R"({
        "tools": [{"collectiblePlayerPref": "_AXE", "toolType": "Axe", "interactionType": "WALKIN",
                   "position": [3, 0, 4]}],
        "rewards": [{"collectiblePlayerPref": "C1", "collectibleType": "Money", "moneyReward": 40,
                     "position": [0, 0, 15]},
                    {"collectiblePlayerPref": "L1", "collectibleType": "Resource", "resourceTypeReward": "Stone",
                     "resourceAmount": 12, "activeSave": false, "position": [-5, 0, 0]}],
        "bagDrops": [{"resourceType": "Stone", "harvestingGoldLuckyRate": 0.25}]})");
    // The sizes are asserted before an element is read, because indexing a shorter vector would be
    // undefined.
    ASSERT_EQ(read.tools.size(), 1u);
    EXPECT_EQ(read.tools[0].toolType, game::ToolType::Axe);
    EXPECT_EQ(read.tools[0].placement.interactionType, game::PickUp::InteractionType::WALKIN);
    ASSERT_EQ(read.rewards.size(), 2u);
    EXPECT_EQ(read.rewards[0].moneyReward, 40);
    EXPECT_EQ(read.rewards[0].placement.interactionType, game::PickUp::InteractionType::CLICK)
        << "the default";
    EXPECT_EQ(read.rewards[1].resourceTypeReward, game::ResourceTypeEnum::Stone);
    EXPECT_FALSE(read.rewards[1].placement.activeSave);
    ASSERT_EQ(read.bagDrops.size(), 1u);
    EXPECT_FLOAT_EQ(read.bagDrops[0].harvestingGoldLuckyRate, 0.25f);
}

// Each case spoils one value in otherwise acceptable content, so the error can be pinned to one
// field and one reason.
TEST(PickUpContent, RefusesUnknownToolsNegativeRewardsAndPickUpsOutsideEveryRing) {
    // These are the inside of a JSON object without its braces; a case adds the remaining fields
    // after a comma and closes the object itself.
    const std::string tool = R"("collectiblePlayerPref": "T", "position": [1, 0, 1])";
    const std::string coins = R"("collectiblePlayerPref": "C", "collectibleType": "Money")";
    // The field is the path from the root of the file with indices from 0. With 'C' used by two
    // rewards, the second is blamed, hence rewards[1]; the position case puts z at 21 against an
    // outer radius of 20.
    const struct {
        std::string text, field, reason;
    } cases[] = {
        {R"({"tools": [{)" + tool + R"(, "toolType": "Saw"}]})", "tools[0].toolType",
         "no tool 'Saw' (Axe or Pickaxe)"},
        {R"({"rewards": [{)" + coins + R"(, "moneyReward": -5, "position": [1, 0, 1]}]})",
         "rewards[0].moneyReward", "must be >= 0"},
        {R"({"rewards": [{"collectiblePlayerPref": "R", "collectibleType": "Resource",
              "resourceTypeReward": "Wood", "resourceAmount": -1, "position": [1, 0, 1]}]})",
         "rewards[0].resourceAmount", "must be >= 0"},
        {R"({"rewards": [{)" + coins + R"(, "moneyReward": 5, "position": [0, 0, 21]}]})",
         "rewards[0].position", "lies outside every ring (the outer ring reaches 20)"},
        {R"({"rewards": [{)" + coins + R"(, "moneyReward": 5, "position": [1, 0, 1]},
                         {)" +
             coins + R"(, "moneyReward": 5, "position": [2, 0, 1]}]})",
         "rewards[1].collectiblePlayerPref", "'C' is used twice"},
        {R"({"tools": [{)" + tool + R"(, "toolType": "Axe", "interactionType": "SHAKE"}]})",
         "tools[0].interactionType", "no interaction 'SHAKE' (CLICK or WALKIN)"},
        {R"({"bagDrops": [{"resourceType": "Wood", "harvestingGoldLuckyRate": 1.5}]})",
         "bagDrops[0].harvestingGoldLuckyRate", "must be <= 1"},
    };
    // The failure after Read is reached when nothing was thrown, and it lets the remaining cases
    // run. An exception of another type is not caught here and ends the test.
    for (const auto& one : cases) {
        try {
            Read(one.text);
            ADD_FAILURE() << "accepted: " << one.field;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), "worlds/test.json");
            EXPECT_EQ(error.field(), one.field);
            // The reason is compared word for word, so rewording a loader message means changing
            // it here as well.
            EXPECT_EQ(error.reason(), one.reason);
        }
    }
}

}  // namespace
}  // namespace content
