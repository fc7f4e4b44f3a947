// The game binary as a player or a script runs it: processes, exit codes, files left behind.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/DataDirectoryLock.h"
#include "engine/prefs/Prefs.h"
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using e2e::RunGame;

// Launches the game binary as a child process inside a scratch directory and judges it by its exit
// code, its printed output and the files it leaves. A test first prepares the directory where
// needed, with a damaged store, an edited save or altered content, then runs the game to its end,
// and then opens the preference store itself to see what was kept. Successive launches share
// nothing but the data directory, which is how resuming is tested. Tests that seed the store do so
// in an inner block, so that their handle is gone before the game opens the same file.
class HeadlessGame : public ::testing::Test {
protected:
    // Opens the store anew on every call, so it sees what the latest run left. The text is
    // returned as a string of its own, because the store is closed on return.
    std::string StoredSave() {
        auto store = engine::Prefs::OpenFile(dir / "data" / "prefs.sqlite3");
        return store.prefs->GetString("Studio.Save");
    }
    // The data subdirectory is not created here. Tests that need something in it beforehand create
    // it themselves, and the others leave that to the game.
    std::string DataArgs() const { return "--headless --data-dir " + (dir / "data").string(); }

    const engine::ScratchDirectory scratch;
    // Must stay below scratch: members are initialised in declaration order, and this reference is
    // taken from scratch.
    const fs::path& dir = scratch.path();
};

TEST_F(HeadlessGame, RunsQuitsWithASaveAndResumesFromIt) {
    const e2e::CommandRun first = RunGame(DataArgs() + " --seconds 5 --report");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("world"), std::string::npos) << first.output;
    const std::string save = StoredSave();
    EXPECT_NE(save.find("\"isFirstLaunch\":true"), std::string::npos) << save;

    // The second process gets the same data directory. The flag turning from true to false shows
    // that it read the first run's save, since a fresh start would store true again.
    const e2e::CommandRun second = RunGame(DataArgs() + " --seconds 1");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(StoredSave().find("\"isFirstLaunch\":false"), std::string::npos);
}

TEST_F(HeadlessGame, UnusableInputStopsWithExitCodeTwoAndAClearMessage) {
    // Two broken copies of the real content: a world file that is not there, a negative price.
    for (const char* name : {"missing", "negative"}) {
        fs::copy(HEARTHOLD_CONTENT_DIR, dir / name, fs::copy_options::recursive);
    }
    fs::remove(dir / "missing" / "worlds" / "world1.json");
    std::string upgrades;
    {
        // The inner block closes the reader before the same file is opened for writing below.
        std::ifstream in(dir / "negative" / "upgrades.json");
        upgrades.assign(std::istreambuf_iterator<char>(in), {});
    }
    upgrades.replace(upgrades.find("\"upgradePrice\": 50"), 19, "\"upgradePrice\": -50");
    std::ofstream(dir / "negative" / "upgrades.json") << upgrades;
    // With an ordinary file at this path, the data directory blocker/sub in the third case cannot
    // be created.
    std::ofstream(dir / "blocker") << "a file where a directory should be";

    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {DataArgs() + " --content " + (dir / "missing").string(), "worlds/world1.json"},
        {DataArgs() + " --content " + (dir / "negative").string(),
         "upgrades.json: upgrades[0].ugradeLevels[1].upgradePrice: must be >= 0"},
        {"--headless --data-dir " + (dir / "blocker" / "sub").string(), "blocker"},
        {"--headless --seconds soon", "--seconds"},
    };
    for (const Case& c : cases) {
        // RunGame joins stderr to stdout, so the message is found whichever of the two it was
        // written to.
        const e2e::CommandRun run = RunGame(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // The first two cases name this directory, so its absence shows that the content was refused
    // before any data directory was made.
    EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is touched when the game cannot start";
}

TEST_F(HeadlessGame, UnreadableStoreIsMovedAsideAndTheGameStartsAfresh) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.sqlite3") << "this is not a database";
    const e2e::CommandRun run = RunGame(DataArgs() + " --seconds 1");
    // A damaged store is not treated like unusable input: the run must end with 0, not 2.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("unreadable"), std::string::npos) << run.output;
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(dir / "data")) {
        if (entry.path().filename().string().find("unreadable") != std::string::npos)
            keptAside = true;
    }
    EXPECT_TRUE(keptAside);
    // A save under the original file name shows that a working store took the place of the one
    // moved aside.
    EXPECT_NE(StoredSave(), "");
}

TEST_F(HeadlessGame, UnreadableSaveDocumentIsKeptAndANewGameStarts) {
    fs::create_directories(dir / "data");
    {
        auto store = engine::Prefs::OpenFile(dir / "data" / "prefs.sqlite3");
        // Here the database itself is sound and only the JSON inside it is cut off, so the store
        // stays in place and just this one value is set aside.
        store.prefs->SetString("Studio.Save", "{\"progression\": [broken");
        store.prefs->Commit();
    }
    const e2e::CommandRun run = RunGame(DataArgs() + " --seconds 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Studio.Save.unreadable"), std::string::npos) << run.output;
    auto store = engine::Prefs::OpenFile(dir / "data" / "prefs.sqlite3");
    // The broken text must survive unchanged under its own key, while the usual key holds the save
    // of a first launch.
    EXPECT_EQ(store.prefs->GetString("Studio.Save.unreadable"), "{\"progression\": [broken");
    EXPECT_NE(store.prefs->GetString("Studio.Save").find("\"isFirstLaunch\":true"), std::string::npos);
}

TEST_F(HeadlessGame, AutoplayPlaysEveryWorldInOrderAndEndsOnTheEndGameWindow) {
    // 10800 simulated seconds, meant as an upper limit that the run should not reach.
    constexpr double kThreeHours = 3 * 3600.0;
    const e2e::CommandRun run =
        RunGame(DataArgs() + " --autoplay --seconds " + std::to_string(kThreeHours) + " --report");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = 0;
    for (const char* world :
         {"world 0 (Emberwood) complete", "world 1 (Amberfall) complete", "world 2 (Frosthollow) complete"}) {
        // Each search starts at the previous hit, so a world reported out of order is not found.
        // Starting on the hit itself does no harm, as the three texts differ.
        const std::size_t found = run.output.find(world, at);
        ASSERT_NE(found, std::string::npos) << world << " in order\n" << run.output;
        at = found;
    }
    EXPECT_NE(run.output.find("window open      end of the game"), std::string::npos) << run.output;
    // The run stopped on the last world's completion, well inside the three hours.
    const std::size_t time = run.output.find("simulated time");
    ASSERT_NE(time, std::string::npos);
    // "simulated time" has 14 characters, so 16 skips the label and two more; stod then passes
    // over leading blanks and stops after the number.
    EXPECT_LT(std::stod(run.output.substr(time + 16)), kThreeHours);

    // Each world kept its money and reserves under its own index.
    auto store = engine::Prefs::OpenFile(dir / "data" / "prefs.sqlite3");
    for (const char* key :
         {"0_RESERVE_WOOD", "1_RESERVE_WOOD", "2_RESERVE_WOOD", "WORLD_2_BUILDING_CURRENTREQUEST"})
        EXPECT_TRUE(store.prefs->HasKey(key)) << key;
    const std::string save = store.prefs->GetString("Studio.Save");
    // Matches the opening of a compact JSON object, for world 1 {"worldIndex":1, and so relies on
    // worldIndex being written first and without spaces.
    for (int world = 0; world < 3; ++world)
        EXPECT_NE(save.find("{\"worldIndex\":" + std::to_string(world) + ","), std::string::npos) << save;
}

TEST_F(HeadlessGame, BalanceReportWritesATimelineAChartPerWorldAndASummary) {
    fs::create_directories(dir / "data");
    // Gives the report run an existing data directory with something in it, so the last check
    // shows that no store was added there.
    std::ofstream(dir / "data" / "marker") << "the player's own directory";
    const e2e::CommandRun run = RunGame("--balance-report " + (dir / "report").string() +
                                        " --seconds 900 --data-dir " + (dir / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string csv;
    {
        std::ifstream in(dir / "report" / "timeline.csv");
        csv.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Searching backwards from position 0 can match only at the very start, so the header has to
    // be the first line.
    ASSERT_EQ(csv.rfind("seconds,world,money,wood,stone,completion,requests,villagers\n", 0), 0u) << csv;
    // 900 seconds at a row every ten make about 90 lines; the bound of 80 leaves some slack.
    EXPECT_GT(std::count(csv.begin(), csv.end(), '\n'), 80) << "a row every ten seconds or so";
    std::string svg;
    {
        std::ifstream in(dir / "report" / "world1.svg");
        svg.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("<title>request 1: "), std::string::npos) << "each request marked";
    EXPECT_NE(svg.find("World 1: Emberwood"), std::string::npos);
    std::string summary;
    {
        std::ifstream in(dir / "report" / "summary.txt");
        summary.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(summary.find("World 1 (Emberwood): not complete after 1"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Waits over 2 min"), std::string::npos) << summary;
    // A fresh game of its own: the player's directory holds what it held.
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite3"));
}

TEST_F(HeadlessGame, ASaveFromFurtherOnResumesAtTheLastWorldThereIsAndKeepsItsRecords) {
    fs::copy(HEARTHOLD_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
    fs::remove(dir / "content" / "worlds" / "world3.json");
    fs::create_directories(dir / "data");
    {
        auto store = engine::Prefs::OpenFile(dir / "data" / "prefs.sqlite3");
        // With world3.json removed two worlds remain, indices 0 and 1, so the saved index 2 points
        // just past the end.
        store.prefs->SetString(
            "Studio.Save",
            R"({"progression":{"currentWorldIndex":2,"moneySaveDatas":[{"worldIndex":2,"MoneyAmount":777}]}})");
        store.prefs->Commit();
    }
    const e2e::CommandRun run =
        RunGame(DataArgs() + " --content " + (dir / "content").string() + " --seconds 2 --report");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("worlds/world3.json is missing"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("which this game does not have (2 worlds)"), std::string::npos) << run.output;
    // The money belongs to a world this run could not load, and its record must still be there
    // once the game has saved.
    EXPECT_NE(StoredSave().find("\"MoneyAmount\":777"), std::string::npos) << StoredSave();
}

TEST_F(HeadlessGame, AutoplayStoppedMidWorldGoesOnWhereItWas) {
    const e2e::CommandRun first = RunGame(DataArgs() + " --autoplay --seconds 300 --report");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Guards the premise: 300 seconds must be too short to finish a world, or the second launch
    // would not resume in the middle of one.
    EXPECT_EQ(first.output.find("complete"), std::string::npos) << first.output;
    const std::size_t at = first.output.find("request 1: ");
    ASSERT_NE(at, std::string::npos) << first.output;
    // Cuts from "request 1: " up to the two blanks and bracket that follow, leaving out the
    // details in the brackets. A launch that began the chain again would print this same text.
    const std::string firstRequest = first.output.substr(at, first.output.find("  (", at) - at);

    const e2e::CommandRun second = RunGame(DataArgs() + " --autoplay --seconds 2600 --report");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("world 0 (Emberwood) complete"), std::string::npos) << second.output;
    // The second launch takes up world 1's chain where the first left it.
    EXPECT_EQ(second.output.find(firstRequest), std::string::npos) << firstRequest << "\n" << second.output;
}

}  // namespace
