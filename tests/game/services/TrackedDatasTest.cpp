/*
 * Pins down the saved play record as text and the tick-based date inside it. Records go out
 * through TrackedDatasWriter and come back through TrackedDatas::FromJson, and the tests check the
 * exact text, the round trip and what the reader tolerates or refuses. A reused writer is held
 * against a fresh one, because it keeps part of its text between calls. The date tests change the
 * process-wide time zone and restore UTC afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <iterator>

#include "game/services/SerializableDateTime.h"
#include "game/services/TrackedDatas.h"

namespace game {
namespace {

using namespace std::chrono;

TEST(TrackedDatas, IsWrittenWithEveryKeyInOrderAndFloatsAsShortNumbers) {
    TrackedDatas datas;
    datas.timePlayed = 125.5;
    datas.timeSessionPlayed = 3.25;
    // This number is beyond 2^53, so a reader or writer that went through a double would lose its
    // last digits and fail the round trip below.
    datas.lastDateConnection.longTimeTicks = 639012345678901234;
    datas.totalDailySession = 2;
    datas.li_StratProgression = {{1, 3}, {2, 0}};
    datas.playerDatas = {1, 0.1f};

    TrackedDatasWriter writer;
    // Copied out because the next Write on the same writer reuses the buffer.
    const std::string full(writer.Write(datas));
    EXPECT_EQ(
        full,
        R"({"timePlayed":125.5,"timeSessionPlayed":3.25,"lastDateConnection":{"longTimeTicks":639012345678901234},)"
        R"("totalDailySession":2,"li_StratProgression":[{"stratLvl":1,"totalTimesCompleted":3},)"
        R"({"stratLvl":2,"totalTimesCompleted":0}],"playerDatas":{"nbrOfDeaths":1,"lastTimeOfDeath":0.1}})");
    // The buffer is reused: a shorter record after a longer one leaves nothing of it behind.
    EXPECT_EQ(
        writer.Write(TrackedDatas()),
        R"({"timePlayed":0,"timeSessionPlayed":0,"lastDateConnection":{"longTimeTicks":0},)"
        R"("totalDailySession":0,"li_StratProgression":[],"playerDatas":{"nbrOfDeaths":0,"lastTimeOfDeath":0}})");

    const std::optional<TrackedDatas> back = TrackedDatas::FromJson(full);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, datas);
}

// One writer writes every frame and keeps what follows the play times: each record it writes
// reads as a fresh writer writes it, whichever field changed since the last one.
TEST(TrackedDatas, AReusedWriterWritesEachRecordAsAFreshOneDoes) {
    // Starts with one entry because a later step edits element 0. The steps build on each other,
    // so their order matters.
    TrackedDatas datas;
    datas.li_StratProgression = {{1, 3}};
    // One step sets -0.0f over 0.0f. The two compare equal, so a writer that looks for changes
    // with == would not see it. The last step changes only the play time again, after everything
    // else has changed.
    const std::function<void(TrackedDatas&)> steps[] = {
        [](TrackedDatas& d) { d.timePlayed += 1.0 / 60.0; },
        [](TrackedDatas& d) { d.timeSessionPlayed = 12.5; },
        [](TrackedDatas& d) { d.lastDateConnection.longTimeTicks = 639012345678901234; },
        [](TrackedDatas& d) { d.totalDailySession = 4; },
        [](TrackedDatas& d) { d.li_StratProgression[0].totalTimesCompleted = 5; },
        [](TrackedDatas& d) {
            d.li_StratProgression.push_back({2, 0});
        },
        [](TrackedDatas& d) { d.playerDatas.nbrOfDeaths = 1; },
        [](TrackedDatas& d) { d.playerDatas.lastTimeOfDeath = -0.0f; },
        [](TrackedDatas& d) { d.playerDatas.lastTimeOfDeath = 0.25f; },
        [](TrackedDatas& d) { d.timePlayed += 1.0 / 60.0; },
    };
    TrackedDatasWriter reused;
    // The first write fills whatever the reused writer keeps, so that each step below can expose a
    // stale part.
    EXPECT_EQ(reused.Write(datas), TrackedDatasWriter().Write(datas));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i](datas);
        EXPECT_EQ(reused.Write(datas), TrackedDatasWriter().Write(datas)) << "after change " << i;
    }
}

TEST(TrackedDatas, ReadingMatchesKeysIgnoringCaseAndKeepsDefaultsForTheRest) {
    const auto datas = TrackedDatas::FromJson(
        R"({"TIMEPLAYED":90,"totalDailySession":"three","unknown":[1],)"
        R"("lastdateconnection":{"LongTimeTicks":42},"li_StratProgression":[{"stratLvl":4}],)"
        R"("playerDatas":7})");
    ASSERT_TRUE(datas);
    EXPECT_EQ(datas->timePlayed, 90.0);
    EXPECT_EQ(datas->totalDailySession, 0);  // the wrong kind of value keeps the default
    EXPECT_EQ(datas->lastDateConnection.longTimeTicks, 42);
    ASSERT_EQ(datas->li_StratProgression.size(), 1u);
    // The entry named no totalTimesCompleted, so that field stays at 0 while the entry itself is
    // kept.
    EXPECT_EQ(datas->li_StratProgression[0], (StratProgression{4, 0}));
    // The number 7 stands where an object belongs, so the whole group keeps its defaults and the
    // rest of the record is still read.
    EXPECT_EQ(datas->playerDatas, PlayerDatas());
}

TEST(TrackedDatas, TextsThatAreNotARecordAreRefused) {
    // Three of these, the array, the number and the string, are valid JSON but not an object, so
    // parsing alone is not enough to accept a text.
    for (const char* text : {"", "{", "[1]", "12", "\"record\"", "garbage"}) {
        EXPECT_FALSE(TrackedDatas::FromJson(text)) << text;
    }
}

// Local dates depend on the zone: each case pins its own and puts UTC back.
class SerializableDateTimeTest : public ::testing::Test {
protected:
    // TZ belongs to the whole process, and tzset makes the C library notice the change. A zone
    // left behind would shift the dates of later tests.
    static void Zone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    // Runs even when an assertion has ended the test early.
    void TearDown() override { Zone("UTC"); }
};

TEST_F(SerializableDateTimeTest, TicksCountTheLocalClockFaceFromYearOne) {
    Zone("UTC");
    // A tick is 100 ns. From 1 January of year 1 to 1970 there are 719162 days, and 719162 * 86400
    // * 10^7 gives this number.
    EXPECT_EQ(SerializableDateTime::FromLocalTime(system_clock::time_point()).longTimeTicks,
              621355968000000000);

    // 20:00 UTC on the 23rd is already the 24th at UTC+9.
    const system_clock::time_point evening = sys_days(year(2026) / 12 / 23) + 20h + 30min;
    EXPECT_EQ(SerializableDateTime::FromLocalTime(evening).DayOfMonth(), 23u);
    // POSIX zone strings count the offset westwards, so "JST-9" means nine hours ahead of UTC.
    Zone("JST-9");
    const SerializableDateTime tokyo = SerializableDateTime::FromLocalTime(evening);
    EXPECT_EQ(tokyo.DayOfMonth(), 24u);
    // 20:30 plus nine hours is 29:30, that is 05:30 on the next day.
    EXPECT_EQ(tokyo.dateTime(), local_days(year(2026) / 12 / 24) + 5h + 30min);

    SerializableDateTime set;
    // Going back from clock face to ticks involves no zone: the same local time gives the same
    // ticks.
    set.SetDateTime(tokyo.dateTime());
    EXPECT_EQ(set, tokyo);
}

}  // namespace
}  // namespace game
