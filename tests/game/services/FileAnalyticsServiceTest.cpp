#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "game/services/FileAnalyticsService.h"
#include "tests/engine/platform/ScratchDirectory.h"

namespace game {
namespace {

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
        clock.Advance(engine::ToMicros(12.5));
        first.DesignEvent("Playtime:TimeSessionPlayed:InSeconds:10", 0.0f);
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
    EXPECT_EQ(text.substr(text.rfind('{', text.size() - 2)),
              "{\"t\":12.5,\"name\":\"Miscellaneous:DailySessions:1\",\"value\":0}\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST(FileAnalyticsService, UnwritableDirectoryIsReportedWithTheFileName) {
    engine::ScratchDirectory directory;
    const engine::Clock clock;
    try {
        FileAnalyticsService service(directory / "missing", clock);
        FAIL() << "opened a file in a directory that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("analytics.jsonl"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace game
