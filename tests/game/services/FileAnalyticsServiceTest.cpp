/*
 * Drives the file-backed analytics sink against a real scratch directory and judges it by the log
 * it leaves on disk. Events go in through DesignEvent, and the tests read the files back, often
 * while the service is still open. Between them they cover the line format and timestamp,
 * appending across two service objects, recovery from a directory that does not exist yet, and the
 * renaming of old logs once the size limit is reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "game/services/FileAnalyticsService.h"
#include "tests/engine/platform/ScratchDirectory.h"

namespace game {
namespace {

// Opens its own stream on the path, so it sees just what has reached the file, not what a writer
// still buffers. A missing file gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(FileAnalyticsService, AppendsOneFlushedLinePerEventStampedWithRealTime) {
    engine::ScratchDirectory directory;
    engine::Clock clock;
    clock.SetTimeScale(0.5);  // t is real time: the time scale must not show in it
    {
        FileAnalyticsService first(directory.path(), clock);
        // At time scale 0.5 these 12.5 real seconds are 6.25 seconds of game time, so a stamp of
        // 12.5 proves which clock is read.
        clock.Advance(engine::ToMicros(12.5));
        first.DesignEvent("Playtime:TimeSessionPlayed:InSeconds:10", 0.0f);
        // Two format traps in one event: the quotes in the name must be escaped, and 0.1f must
        // print as 0.1, not as its widened double 0.10000000149.
        first.DesignEvent("Odd \"name\"", 0.1f);
        // Read while the service is still open: nothing may wait in a buffer.
        EXPECT_EQ(ReadAll(directory / "analytics.jsonl"),
                  "{\"t\":12.5,\"name\":\"Playtime:TimeSessionPlayed:InSeconds:10\",\"value\":0}\n"
                  "{\"t\":12.5,\"name\":\"Odd \\\"name\\\"\",\"value\":0.1}\n");
    }
    // A later run adds to the log of the earlier ones.
    FileAnalyticsService second(directory.path(), clock);
    second.DesignEvent("Miscellaneous:DailySessions:1", 0.0f);
    const std::string text = ReadAll(second.path());
    // The text ends in a newline, so the backward search starts at the character before it and
    // stops at the brace that opens the last line.
    EXPECT_EQ(text.substr(text.rfind('{', text.size() - 2)),
              "{\"t\":12.5,\"name\":\"Miscellaneous:DailySessions:1\",\"value\":0}\n");
    // Two lines from the first service plus one from the second: reopening must not truncate.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST(FileAnalyticsService, AnUnwritableFileLosesEventsNotTheGameAndIsTriedAgain) {
    engine::ScratchDirectory directory;
    const engine::Clock clock;
    testing::internal::CaptureStderr();
    // The "later" directory does not exist yet, so the log cannot be created in it.
    FileAnalyticsService service(directory / "later", clock);
    service.DesignEvent("Lost:One", 0.0f);
    service.DesignEvent("Lost:Two", 0.0f);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("analytics.jsonl"), std::string::npos) << told;
    // The first newline being the last character means a single line was printed for two lost
    // events. The check above rules out an empty text, for which both sides here would be npos.
    EXPECT_EQ(told.find('\n'), told.size() - 1) << "told once: " << told;

    std::filesystem::create_directory(directory / "later");
    // The same service object is used again, so the earlier failure must not have switched it off
    // for good.
    service.DesignEvent("Kept", 0.0f);
    EXPECT_NE(ReadAll(service.path()).find("Kept"), std::string::npos);
}

TEST(FileAnalyticsService, TheLogRotatesAtItsLimitKeepingTwoOlderFiles) {
    engine::ScratchDirectory directory;
    const engine::Clock clock;
    const std::filesystem::path log = directory / "analytics.jsonl";
    // A log just under the limit, from an earlier run, and two older generations.
    std::ofstream(log) << std::string(FileAnalyticsService::kRotateBytes - 10, 'x') << "\n";
    std::ofstream(directory / "analytics.jsonl.1") << "generation 1\n";
    std::ofstream(directory / "analytics.jsonl.2") << "generation 2\n";

    FileAnalyticsService service(directory.path(), clock);
    service.DesignEvent("Miscellaneous:DailySessions:1", 0.0f);
    // The old log is kRotateBytes - 10 letters plus a newline, hence kRotateBytes - 9. The event's
    // line is longer than the 9 bytes left, so the log has to move aside whole.
    EXPECT_EQ(std::filesystem::file_size(directory / "analytics.jsonl.1"),
              FileAnalyticsService::kRotateBytes - 9);
    // Generation 1 has replaced generation 2, whose text is gone. The absence of a ".3" file shows
    // that the chain ends there.
    EXPECT_EQ(ReadAll(directory / "analytics.jsonl.2"), "generation 1\n");
    EXPECT_FALSE(std::filesystem::exists(directory / "analytics.jsonl.3"));
    const std::string current = ReadAll(log);
    // The fresh log holds the new event alone; none of the old content is carried over.
    EXPECT_EQ(std::count(current.begin(), current.end(), '\n'), 1);
}

}  // namespace
}  // namespace game
