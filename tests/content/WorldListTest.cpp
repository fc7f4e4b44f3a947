// The list of worlds in the content: the shipped three, a missing file, and lists refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "engine/json/ContentError.h"
#include "tests/engine/platform/ScratchDirectory.h"

namespace content {
namespace {

// A copy of the shipped content to break one thing in.
class ContentCopy {
public:
    // Copies the whole content tree, subdirectories included. The scratch member is declared last
    // but is still constructed before this body runs, so its path is ready to copy into.
    ContentCopy() {
        std::filesystem::copy(HEARTHOLD_CONTENT_DIR, scratch.path(),
                              std::filesystem::copy_options::recursive);
    }

    // A file that is absent or is not JSON makes parse throw, so a misspelt path in a test shows
    // up as an exception and not as an empty document.
    nlohmann::json Read(const std::string& file) const {
        return nlohmann::json::parse(std::ifstream(scratch / file));
    }
    void Write(const std::string& file, const nlohmann::json& json) const {
        // The temporary stream truncates the old file and is flushed and closed at the end of this
        // statement, so a load that follows reads the complete new text.
        std::ofstream(scratch / file) << json.dump();
    }

    // "file: field: reason" of the refusal, or "" when the content loads.
    std::string Refusal() const {
        // Only a ContentError counts as a refusal. Any other exception passes through to the test
        // and is not mistaken for one.
        try {
            LoadGameContent(scratch.path());
        } catch (const engine::ContentError& error) {
            return error.what();
        }
        return "";
    }

    // Public because tests also remove files in it directly, without going through Write.
    const engine::ScratchDirectory scratch;
};

TEST(WorldList, ShipsThreeWorldsEachWithItsOwnPlaceAndChain) {
    const ContentCopy copy;
    const engine::ScratchDirectory& scratch = copy.scratch;
    const GameContent content = LoadGameContent(scratch.path());
    ASSERT_EQ(content.worlds.size(), 3u);
    EXPECT_TRUE(content.notices.empty());
    for (std::size_t i = 0; i < content.worlds.size(); ++i) {
        const WorldContent& world = content.worlds[i];
        EXPECT_FALSE(world.buildings.requests.empty()) << world.file;
        if (i == 0)
            continue;
        // The first world is skipped because i - 1 on an unsigned 0 would wrap round to a huge
        // index. World 1 is held against 0 and world 2 against 1, so the strict growth checks hold
        // along the whole list, while the two EXPECT_NE checks compare neighbours only.
        const WorldContent& before = content.worlds[i - 1];
        EXPECT_GT(world.map->mapAreas.size(), before.map->mapAreas.size()) << world.file << ": more rings";
        EXPECT_GT(world.map->mapAreas.back().activeRadius, before.map->mapAreas.back().activeRadius);
        EXPECT_NE(world.look, before.look) << world.file << ": colours of its own";
        EXPECT_NE(world.upgrades, before.upgrades) << world.file << ": upgrade tracks of its own";
        EXPECT_GT(world.villagers.houses.size(), before.villagers.houses.size());
    }
}

TEST(WorldList, AMissingWorldFileEndsTheListThereWithANotice) {
    const ContentCopy copy;
    const engine::ScratchDirectory& scratch = copy.scratch;
    std::filesystem::remove(scratch / "worlds" / "world3.json");
    const GameContent content = LoadGameContent(scratch.path());
    EXPECT_EQ(content.worlds.size(), 2u);
    // An ASSERT, since the lines below index notices[0] and must not run on an empty list.
    ASSERT_EQ(content.notices.size(), 1u);
    EXPECT_NE(content.notices[0].find("worlds/world3.json is missing"), std::string::npos)
        << content.notices[0];
    EXPECT_NE(content.notices[0].find("Amberfall"), std::string::npos) << content.notices[0];
}

TEST(WorldList, BrokenWorldListsAreRefusedNamingFileFieldAndReason) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // copy it is to break as its argument.
        void (*breakIt)(const ContentCopy&);
        const char* message;
    };
    const Case cases[] = {
        {"two worlds of one name",
         [](const ContentCopy& t) {
             nlohmann::json world = t.Read("worlds/world3.json");
             // The name now belongs to two files. The expected message blames the later one and
             // names the earlier as the holder.
             world["name"] = "Amberfall";
             t.Write("worlds/world3.json", world);
         },
         "worlds/world3.json: name: 'Amberfall' is already the name of worlds/world2.json"},
        {"an empty chain",
         [](const ContentCopy& t) {
             nlohmann::json world = t.Read("worlds/world2.json");
             world["requests"] = nlohmann::json::array();
             t.Write("worlds/world2.json", world);
         },
         "worlds/world2.json: requests: must list at least one request"},
        {"no first world",
         [](const ContentCopy& t) { std::filesystem::remove(t.scratch / "worlds" / "world1.json"); },
         "worlds/world1.json"},
        {"a villager reading a track its world does not set up",
         [](const ContentCopy& t) {
             nlohmann::json world = t.Read("worlds/world3.json");
             // World 3 now sets up a different first track while villagers.json still reads
             // W2_WalkingSpeed. The refusal therefore names villagers.json, at the zero-based
             // worlds[2].
             world["upgrades"][0] = "walking_speed";
             world.erase("missions");  // they name the track too, and are read first
             t.Write("worlds/world3.json", world);
         },
         "villagers.json: worlds[2]: its villagers read the upgrade 'W2_WalkingSpeed'"},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps one breakage from hiding or causing the next.
        const ContentCopy fresh;
        c.breakIt(fresh);
        const std::string refusal = fresh.Refusal();
        // The message may be just a part of the refusal, as in the case without a first world.
        // Content that loads gives "", which contains none of the messages, so the case fails.
        EXPECT_NE(refusal.find(c.message), std::string::npos) << c.name << ": " << refusal;
    }
}

}  // namespace
}  // namespace content
