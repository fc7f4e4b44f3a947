// Content that would load and then break the game or its saves stops at once, naming file, field
// and reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "engine/json/ContentError.h"
#include "tests/engine/platform/ScratchDirectory.h"

namespace content {
namespace {

using nlohmann::json;

// One way to spoil a content file: `change` edits the parsed JSON of `file`, and `message` is a
// part of the error that loading must then give.
struct Damage {
    const char* name;
    const char* file;
    std::function<void(json&)> change;
    std::string message;
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class ContentChecks : public ::testing::TestWithParam<Damage> {};

// Each case damages one file in its own scratch copy of the real content, so the rest stays valid
// and the shipped files are untouched.
TEST_P(ContentChecks, StopWithFileFieldAndReason) {
    engine::ScratchDirectory directory;
    std::filesystem::copy(HEARTHOLD_CONTENT_DIR, directory.path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path file = directory / GetParam().file;
    json document = json::parse(std::ifstream(file));
    GetParam().change(document);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the loader reads it.
    std::ofstream(file) << document.dump(2);
    try {
        LoadGameContent(directory.path());
        // Reached only when loading did not throw. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "loaded";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

// Messages are matched as substrings, so some cases give only the telling part. 1e39 is a finite
// double in JSON but lies beyond a float's largest value, about 3.4e38, hence "expected a finite
// number".
INSTANTIATE_TEST_SUITE_P(
    Damages, ContentChecks,
    ::testing::Values(
        Damage{"WalkingSpeedZero", "upgrades.json",
               [](json& j) { j["upgrades"][0]["ugradeLevels"][3]["upgradeDataValue"] = 0.0; },
               "upgrades.json: upgrades['walking_speed'].ugradeLevels[3].upgradeDataValue: must be > 0: it "
               "is the "
               "villagers' walking speed"},
        Damage{"CapacityNegative", "upgrades.json",
               [](json& j) { j["upgrades"][1]["ugradeLevels"][0]["upgradeDataValue"] = -4; },
               "upgrades['carrying_capacity'].ugradeLevels[0].upgradeDataValue: must be > 0"},
        Damage{"ValueBecomesInfinite", "upgrades.json",
               [](json& j) { j["upgrades"][0]["ugradeLevels"][1]["upgradeDataValue"] = 1e39; },
               "upgrades.json: upgrades[0].ugradeLevels[1].upgradeDataValue: expected a finite number"},
        Damage{"TwoUpgradesOneKey", "upgrades.json",
               [](json& j) { j["upgrades"][1]["playerPrefName"] = j["upgrades"][0]["playerPrefName"]; },
               "its save key 'W0_WalkingSpeed_LEVEL' is also the save key of upgrade"},
        Damage{"TwoInventoriesOneKey", "resources.json",
               [](json& j) { j["inventories"][1]["prefSaveString"] = j["inventories"][0]["prefSaveString"]; },
               "resources.json: inventories['"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The mission panel writes its goals in capitals; a name filled in from code ("Tree", "WoodReserve")
// would show in another case in the middle of one.
TEST(ShippedContent, EveryMissionReadsInCapitals) {
    const GameContent content = LoadGameContent(HEARTHOLD_CONTENT_DIR);
    // Counts on across worlds, so the number in a failure is the mission's place in the whole
    // game, not in its world.
    int missions = 0;
    for (const WorldContent& world : content.worlds) {
        for (const game::MissionData& mission : world.missions) {
            ++missions;
            const std::string text = mission.DescriptionText();
            EXPECT_FALSE(text.empty()) << "world " << world.index << " mission " << missions;
            // Only lowercase letters fail; digits, spaces and punctuation pass. The `unsigned
            // char` parameter matters because `std::islower` is undefined for negative values.
            EXPECT_TRUE(
                std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::islower(c); }))
                << "world " << world.index << ": " << text;
        }
    }
    // Without this, content with no missions would pass, as the loops would check nothing.
    EXPECT_GT(missions, 10);
}

}  // namespace
}  // namespace content
