/*
 * Plays short headless runs of the analytics emitter and compares the event names and values it
 * sends with the expected ones. A GameRun stands for one launch: it pins the wall clock, steps
 * frames of a fixed length and hands the emitter a memory sink that the test can read. The fixture
 * owns the preference store, so two GameRuns on the same store behave like a quit and a restart.
 * Start has to come before Sent, because the sink pointer is null until then.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/core/World.h"
#include "game/persistence/SaveManager.h"
#include "game/services/MemoryAnalyticsService.h"
#include "game/services/StudioAnalytics.h"

namespace game {
namespace {

using namespace std::chrono;
using Names = std::vector<std::string>;

// Noon on 23 December 2026, UTC. The expected days in the daily-session test are derived from this
// instant.
const system_clock::time_point kNoon = sys_days(year(2026) / 12 / 23) + 12h;

// One run of the game with only the emitter (and what a test adds) in it, on a store that the
// next run may share.
class GameRun {
public:
    // Store and clock are in place before any object exists, so the emitter created later by Start
    // already finds both.
    explicit GameRun(engine::Prefs& prefs, double deltaTime = 1.0 / 60.0) : runner(engine, deltaTime) {
        engine.scene().SetPrefs(&prefs);
        engine.scene().wallClock().Pin(kNoon);
    }

    // The component takes ownership of the sink, while events keeps a plain pointer for reading
    // it. That pointer is good only as long as the sink lives, and a second call redirects it to
    // the newer sink.
    StudioAnalytics& Start(bool sendEvent = true) {
        auto sink = std::make_unique<MemoryAnalyticsService>();
        events = sink.get();
        return engine.scene()
            .CreateGameObject("analytics")
            .AddComponent<StudioAnalytics>(std::move(sink), sendEvent);
    }
    // Leaving a world takes one frame between the destruction of the old object and the creation
    // of the new one. That frame also advances play time by one step, which matters to a test that
    // counts seconds or frames. The first call runs no frame.
    World& EnterWorld(int index) {
        if (world) {
            engine.scene().Destroy(world->gameObject());
            runner.RunFrames(1);
        }
        world = &engine.scene().CreateGameObject("world").AddComponent<World>(index, "World");
        return *world;
    }
    // With the default empty prefix this returns the names of all events sent so far, in order.
    Names Sent(std::string_view prefix = "") const { return events->NamesStartingWith(prefix); }

    // Declared before runner because the runner is constructed from it; members are initialised in
    // declaration order.
    engine::Engine engine;
    engine::HeadlessRunner runner;
    MemoryAnalyticsService* events = nullptr;
    World* world = nullptr;
};

class StudioAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The day of a session is read in local time.
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed TZ. Under UTC the pinned instant falls on the
        // 23rd at 12:00 local time.
        tzset();
    }
    // Plants a record as if an earlier run had left it, under the key the emitter reads. The
    // written text is copied into a string before the temporary writer dies at the end of the
    // statement.
    void Store(const TrackedDatas& datas) {
        prefs->SetString(TrackedDatas::kStorageKey, std::string(TrackedDatasWriter().Write(datas)));
    }
    // A missing or unreadable record makes value() throw, which fails the calling test instead of
    // returning defaults that might pass.
    TrackedDatas Stored() const {
        return TrackedDatas::FromJson(prefs->GetString(TrackedDatas::kStorageKey)).value();
    }

    // Outlives the GameRuns inside a test, yet starts empty for the next test, since gtest builds
    // a new fixture object for each one.
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
};

TEST_F(StudioAnalyticsTest, EveryMilestoneIsNamedAsTheRulesSayAndCarriesThePlaySeconds) {
    TrackedDatas earlier;
    // The fraction tells rounding down from rounding to nearest: 125.7 must be reported as 125,
    // not 126. No frame runs in this test, so the total stays put.
    earlier.timePlayed = 125.7;
    Store(earlier);
    GameRun run(*prefs);
    run.engine.scene().CreateGameObject("save").AddComponent<SaveManager>("test");
    // Four trees are already counted, so the next one must be named as the fifth: the count goes
    // up before the name is built.
    SaveManager::saveContainer()->progression.treeHarvestedCount = 4;
    run.EnterWorld(1);
    StudioAnalytics& analytics = run.Start();

    // Levels are passed counting from zero and named counting from one, so level 0 becomes
    // Level_1. The harvest type 7 has no name or counter, so its number stands in for the name and
    // its count reads 0.
    const struct {
        std::function<void()> track;
        const char* name;
    } cases[] = {
        {[&] { analytics.TrackHarvestedObject(HarvestableObjectTypeEnum::Tree); },
         "Harvesting:Tree:TreeHarvested_5"},
        {[&] { analytics.TrackHarvestedObject(HarvestableObjectTypeEnum::Stone); },
         "Harvesting:Stone:StoneHarvested_1"},
        {[&] { analytics.TrackHarvestedObject(static_cast<HarvestableObjectTypeEnum>(7)); },
         "Harvesting:7:7Harvested_0"},
        {[&] { analytics.TrackBuildingCraftingDoneByBuildingID(3, 0); },
         "BuildingCrafting:World_1:Done:Building_3_Done_Level_1"},
        {[&] { analytics.TrackCharacterUpgrades("W1_SPEED", 0); },
         "CharacterUpgrades:W1_SPEED:W1_SPEED_Level_1"},
        {[&] { analytics.TrackCharacterUnlocking("Lumberjack"); }, "CharacterUnlocking:World_1:Lumberjack"},
        {[&] { analytics.TrackOnboarding("HarvestedFirstTree", 3); }, "Onboarding:0.3:3_HarvestedFirstTree"},
    };
    for (const auto& one : cases) {
        // Drops what Start or the previous case sent, so the size check below sees this call's
        // event alone.
        run.events->Clear();
        one.track();
        ASSERT_EQ(run.events->events().size(), 1u) << one.name;
        EXPECT_EQ(run.events->events()[0].name, one.name);
        EXPECT_EQ(run.events->events()[0].value, 125.0f) << one.name;  // whole seconds, rounded down
    }
    // 4 + 1 trees and 0 + 1 stones: the unknown type 7 touched neither counter.
    EXPECT_EQ(SaveManager::saveContainer()->progression.treeHarvestedCount, 5);
    EXPECT_EQ(SaveManager::saveContainer()->progression.stoneHarvestedCount, 1);
}

TEST_F(StudioAnalyticsTest, FireplaceReportsTheMeanFrameRateOfEveryFrameSinceTheLastReport) {
    // Quarter-second frames: a one-second window closes every fourth frame, at 4 fps.
    GameRun run(*prefs, 0.25);
    StudioAnalytics& analytics = run.Start();
    run.runner.RunFrames(8);  // samples 0, 0, 0, 4, 4, 4, 4, 4: the frames before the first window count as 0
    EXPECT_EQ(analytics.fps(), 4.0f);
    run.events->Clear();
    analytics.TrackFireplaceAverageFPS(2);
    ASSERT_EQ(run.events->events().size(), 1u);
    EXPECT_EQ(run.events->events()[0].name, "Miscellaneous:AverageFPS:Fireplace:Fireplace_2");
    // Three samples of 0 and five of 4 make 20 over 8 frames, which is 2.5.
    EXPECT_FLOAT_EQ(run.events->events()[0].value, 2.5f);

    // The mean starts again from the report; the window runs on game time, so half speed halves it.
    EXPECT_EQ(analytics.averageFpsLevel(), 0.0f);
    // A quarter-second frame now adds only 0.125 s of game time, so the one-second window needs
    // eight frames to close and the rate reads 8.
    run.engine.clock().SetTimeScale(0.5);
    run.runner.RunFrames(8);
    EXPECT_EQ(analytics.fps(), 8.0f);
    // (7 * 4 + 8) / 8 = 4.5. Had the report not cleared the earlier samples, their zeros would
    // pull this down.
    EXPECT_FLOAT_EQ(analytics.averageFpsLevel(), 4.5f);  // seven samples of 4, then one of 8
}

TEST_F(StudioAnalyticsTest, PlayTimeGoesOnAcrossARestartWithoutReportingPassedMarksAgain) {
    {
        GameRun first(*prefs);
        first.Start();
        // 125 seconds cross the minute marks at 60 and 120, but not the one at 180.
        first.runner.RunFor(125.0);
        EXPECT_EQ(first.Sent("Playtime:TimePlayed:InMinutes:"),
                  (Names{"Playtime:TimePlayed:InMinutes:1", "Playtime:TimePlayed:InMinutes:2"}));
        EXPECT_NEAR(Stored().timePlayed, 125.0, 1e-6);  // stored after every frame
        EXPECT_NEAR(Stored().timeSessionPlayed, 125.0, 1e-6);
    }

    GameRun second(*prefs);
    StudioAnalytics& analytics = second.Start();
    // The stored record says 125 session seconds, so this shows that starting resets the session
    // while the total is carried on.
    EXPECT_EQ(analytics.trackedDatas().timeSessionPlayed, 0.0);
    // The total goes from 125 to about 179.9, just short of 180. The first new mark is therefore
    // 130, and 120 is not sent a second time.
    second.runner.RunFor(54.9);
    const std::string total = "Playtime:TimePlayed:";
    EXPECT_EQ(second.Sent(total),
              (Names{total + "InSeconds:130", total + "InSeconds:140", total + "InSeconds:150",
                     total + "InSeconds:160", total + "InSeconds:170"}));
    // The session counts this run only.
    const std::string session = "Playtime:TimeSessionPlayed:";
    EXPECT_EQ(second.Sent(session),
              (Names{session + "InSeconds:10", session + "InSeconds:20", session + "InSeconds:30",
                     session + "InSeconds:40", session + "InSeconds:50"}));
    // This carries the total past 180, which is both a minute mark and a ten-second mark; the
    // minute event is sent first.
    second.runner.RunFor(0.2);
    const Names reached = second.Sent(total);
    ASSERT_EQ(reached.size(), 7u);
    EXPECT_EQ(reached[5], total + "InMinutes:3");
    EXPECT_EQ(reached[6], total + "InSeconds:180");
}

TEST_F(StudioAnalyticsTest, SessionMarksComeAtTenAndSixtySeconds) {
    GameRun run(*prefs);
    run.Start();
    const std::string session = "Playtime:TimeSessionPlayed:";
    // The marks are approached from both sides: 9.9 and 10.1 seconds around the first, then 59.9
    // and 60.1 around the minute. The 0.1 s margins exceed one frame of 1/60 s.
    run.runner.RunFor(9.9);
    EXPECT_EQ(run.Sent(session), Names{});
    run.runner.RunFor(0.2);
    EXPECT_EQ(run.Sent(session), Names{session + "InSeconds:10"});
    run.runner.RunFor(49.8);
    EXPECT_EQ(run.Sent(session + "InMinutes:"), Names{});
    run.runner.RunFor(0.2);
    EXPECT_EQ(run.Sent(session + "InMinutes:"), Names{session + "InMinutes:1"});
}

TEST_F(StudioAnalyticsTest, AFrameThatPassesSeveralStepsReportsOnlyTheLast) {
    GameRun run(*prefs, 35.0);
    run.Start();
    run.runner.RunFrames(1);
    // One 35-second frame passes 10, 20 and 30; only 30 is reported.
    EXPECT_EQ(run.Sent("Playtime:TimePlayed:"), Names{"Playtime:TimePlayed:InSeconds:30"});
    run.runner.RunFrames(1);
    // The second frame ends at 70. It skips 40, 50 and 60 as second marks, but 60 still counts as
    // the first minute, because minutes and seconds are tracked separately.
    EXPECT_EQ(run.Sent("Playtime:TimePlayed:"),
              (Names{"Playtime:TimePlayed:InSeconds:30", "Playtime:TimePlayed:InMinutes:1",
                     "Playtime:TimePlayed:InSeconds:70"}));
}

TEST_F(StudioAnalyticsTest, WithEventsOffMilestonesAreSilentButCountsMarksAndPlayTimeGoOn) {
    GameRun run(*prefs, 0.25);
    run.engine.scene().CreateGameObject("save").AddComponent<SaveManager>("test");
    run.EnterWorld(0);
    StudioAnalytics& analytics = run.Start(false);
    // Forty frames of 0.25 s add up to exactly 10.0 in binary floating point, so the ten-second
    // mark is reached without a margin.
    run.runner.RunFor(10.0);

    analytics.TrackHarvestedObject(HarvestableObjectTypeEnum::Tree);
    analytics.TrackBuildingCraftingDoneByBuildingID(1, 1);
    analytics.TrackCharacterUpgrades("W0_SPEED", 2);
    analytics.TrackCharacterUnlocking("Lumberjack");
    analytics.TrackOnboarding("OnboardingStarted", 0);
    analytics.TrackFireplaceAverageFPS(1);

    // The flag silences the six milestone calls above, not the daily-session and play-time events.
    EXPECT_EQ(run.Sent(), (Names{"Miscellaneous:DailySessions:0", "Playtime:TimePlayed:InSeconds:10",
                                 "Playtime:TimeSessionPlayed:InSeconds:10"}));
    EXPECT_EQ(SaveManager::saveContainer()->progression.treeHarvestedCount, 1);
    // The unlock is remembered even though nothing was sent.
    EXPECT_EQ(prefs->GetInt("Lumberjack"), 1);
    // Forty frames had built up a mean above zero, so a silent fireplace report still restarts the
    // measurement.
    EXPECT_EQ(analytics.averageFpsLevel(), 0.0f);
}

TEST_F(StudioAnalyticsTest, AVillagerIsReportedUnlockedOnceForTheWholeGame) {
    GameRun run(*prefs);
    StudioAnalytics& analytics = run.Start();
    run.EnterWorld(1);
    analytics.TrackCharacterUnlocking("Lumberjack");
    analytics.TrackCharacterUnlocking("Lumberjack");
    // Another world must not make the Lumberjack new again: the memory of an unlock is tied to the
    // villager's name, not to the world index.
    run.EnterWorld(2);
    analytics.TrackCharacterUnlocking("Lumberjack");
    analytics.TrackCharacterUnlocking("Miner");
    EXPECT_EQ(run.Sent("CharacterUnlocking:"),
              (Names{"CharacterUnlocking:World_1:Lumberjack", "CharacterUnlocking:World_2:Miner"}));
    // The flag sits in the preferences under the bare villager name, so it also outlasts the run.
    EXPECT_EQ(prefs->GetInt("Lumberjack"), 1);
}

TEST_F(StudioAnalyticsTest, DailySessionsCountTheStartsOfOneDayOfTheMonth) {
    const year_month_day today{floor<days>(kNoon)};
    // Builds a stored date at nine in the morning of the given day. The pinned clock says noon, so
    // a match cannot come from equal times.
    const auto ticksOf = [](local_days day) {
        SerializableDateTime date;
        date.SetDateTime(day + 9h);
        return date;
    };
    // Where a last connection is given, the stored count is 2. A start on the 23rd after one on 23
    // December gives 3, after one on 22 December 0, and after one on 23 November 3 again, because
    // only the day number is compared. Without a readable record the count is 0.
    const struct {
        const char* what;
        std::optional<SerializableDateTime> lastConnection;  ///< none: no record stored
        const char* storedText;                              ///< instead of a record, when set
        int expected;
    } cases[] = {
        {"first start", std::nullopt, nullptr, 0},
        {"blank record", std::nullopt, " \n\t", 0},
        {"unreadable record", std::nullopt, "{\"timePlayed\":", 0},
        {"again today", ticksOf(local_days(today)), nullptr, 3},
        {"yesterday", ticksOf(local_days(today) - days(1)), nullptr, 0},
        {"same day of another month",
         ticksOf(local_days(today.year() / (today.month() - months(1)) / today.day())), nullptr, 3},
    };
    for (const auto& one : cases) {
        // The cases share one store, so what the previous case left must go first, or "first
        // start" would hold only by its place in the table.
        prefs->DeleteAll();
        if (one.storedText)
            prefs->SetString(TrackedDatas::kStorageKey, one.storedText);
        if (one.lastConnection) {
            TrackedDatas earlier;
            earlier.totalDailySession = 2;
            earlier.lastDateConnection = *one.lastConnection;
            Store(earlier);
        }
        GameRun run(*prefs);
        const StudioAnalytics& analytics = run.Start();
        run.runner.RunFrames(2);
        // Two frames ran, but a single event is expected: the session is counted per start, not
        // per frame.
        EXPECT_EQ(run.Sent("Miscellaneous:DailySessions:"),
                  Names{"Miscellaneous:DailySessions:" + std::to_string(one.expected)})
            << one.what;
        // The date found at the start stays available for the whole run. It is the default value
        // where no usable record was stored.
        EXPECT_EQ(analytics.lastDateConnectionOnStart(), one.lastConnection.value_or(SerializableDateTime()))
            << one.what;
        // Refreshed only after the rule read it: the next start compares against today.
        EXPECT_EQ(Stored().lastDateConnection, SerializableDateTime::FromLocalTime(kNoon)) << one.what;
    }
}

TEST_F(StudioAnalyticsTest, ASecondEmitterRemovesItself) {
    GameRun run(*prefs);
    StudioAnalytics& first = run.Start();
    // Saved before the second Start, which points run.events at the other sink.
    MemoryAnalyticsService* firstEvents = run.events;
    // A handle turns false once its component is gone, whereas a plain reference would dangle
    // after the frames below.
    const engine::Handle<StudioAnalytics> second(run.Start());
    run.runner.RunFrames(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(StudioAnalytics::Instance, &first);
    // The surviving emitter reported its start once; the duplicate added nothing to this sink.
    EXPECT_EQ(firstEvents->NamesStartingWith("Miscellaneous:DailySessions:").size(), 1u);
}

}  // namespace
}  // namespace game
