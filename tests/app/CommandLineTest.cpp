/*
 * Feeds argument lists to `ParseCommandLine` and checks the options or the error that come back.
 * An empty `error` means success, so accepted lists are checked for that before their values, and
 * refused lists need only some error text, whatever its wording.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace app {
namespace {

// Lets a test pass a braced list; the views point at string literals, which outlive the call.
ParsedCommandLine Parse(std::vector<std::string_view> arguments) {
    return ParseCommandLine(arguments);
}

TEST(CommandLine, ReadsEveryOption) {
    const auto parsed = Parse({"--headless", "--data-dir", "saves", "--content", "worlds", "--seconds", "90",
                               "--dt", "0.05", "--autoplay", "--report"});
    ASSERT_EQ(parsed.error, "");
    const Options& options = parsed.options;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.dataDir, "saves");
    EXPECT_EQ(options.contentDir, "worlds");
    EXPECT_EQ(options.seconds, 90.0);
    EXPECT_EQ(options.deltaTime, 0.05);
    EXPECT_TRUE(options.autoplay);
    EXPECT_TRUE(options.report);
}

TEST(CommandLine, DefaultsOpenTheWindowAtSixtyFramesASecond) {
    const auto parsed = Parse({});
    EXPECT_EQ(parsed.error, "");
    EXPECT_FALSE(parsed.options.headless);
    // An absent value, not zero, marks that no duration was given.
    EXPECT_FALSE(parsed.options.seconds.has_value());
    EXPECT_DOUBLE_EQ(parsed.options.deltaTime, 1.0 / 60.0);
}

TEST(CommandLine, ReadsTheScreenshotAndTheWindowSize) {
    const auto parsed = Parse({"--headless", "--screenshot", "shot.png", "--window-size", "640x360"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.screenshot, "shot.png");
    EXPECT_EQ(parsed.options.windowWidth, 640);
    EXPECT_EQ(parsed.options.windowHeight, 360);
}

TEST(CommandLine, RejectsWhatItCannotUse) {
    // Near misses of accepted input: "5s" starts with a valid number, "640x" lacks its height, and
    // a screenshot without `--headless` is refused though the same option passes with it. For
    // `--dt`, 0.05 is accepted while 0 and 2 are not.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--fast"},
        {"--seconds"},
        {"--seconds", "ten"},
        {"--seconds", "-1"},
        {"--seconds", "5s"},
        {"--dt", "0"},
        {"--dt", "2"},
        {"--data-dir"},
        {"--content", ""},
        {"--seconds", "inf"},
        {"--headless", "--screenshot"},
        {"--screenshot", "shot.png"},
        {"--window-size", "640"},
        {"--window-size", "640x"},
        {"--window-size", "8x8"},
        {"--window-size", "640x360x2"},
        {"--window-size", "-640x360"},
    };
    for (const auto& arguments : bad) {
        EXPECT_NE(Parse(arguments).error, "") << arguments.front();
    }
}

}  // namespace
}  // namespace app
