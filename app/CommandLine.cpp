/*
 * Turns the program's arguments into an Options value, or into a message saying what was wrong
 * with them. ParseCommandLine walks the list once, from left to right, and hands numbers and sizes
 * to two strict helpers that accept a text only as a whole. The first mistake ends the walk, and
 * nothing is printed or thrown for it: the caller has to look at the error before using the
 * options. The usage text is kept by hand, so a new flag has to be added in both places.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// The number must fill the whole text: "10s" stops early and is refused, as is an empty text.
// from_chars also reads "inf" and "nan", which the finite test turns away. Negative numbers pass,
// so the callers check the range.
std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "1280x720", each side within what a GL framebuffer surely takes.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
    constexpr int kSmallest = 16;
    constexpr int kLargest = 8192;
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return false;
    // Both sides are parsed into a local pair first, so width and height stay untouched unless the
    // whole text is good. The split is at the first x; in "1280x720x2" the second part is "720x2",
    // which does not parse to its end.
    int parsed[2] = {0, 0};
    const std::string_view parts[2] = {text.substr(0, cross), text.substr(cross + 1)};
    for (int i = 0; i < 2; ++i) {
        const char* end = parts[i].data() + parts[i].size();
        const auto [stop, error] = std::from_chars(parts[i].data(), end, parsed[i]);
        if (parts[i].empty() || error != std::errc() || stop != end)
            return false;
        if (parsed[i] < kSmallest || parsed[i] > kLargest)
            return false;
    }
    width = parsed[0];
    height = parsed[1];
    return true;
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    // Returns a copy that holds the message and also whatever options were set before the mistake.
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view flag = arguments[i];
        // Takes the next argument and moves the loop past it, so it is not read as a flag. It is
        // taken as it stands, even with a leading dash, which is how "--seconds -5" gets to the
        // range check.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };

        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--autoplay") {
            options.autoplay = true;
        } else if (flag == "--report") {
            options.report = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this flag, so an unknown option later in the line is still an
            // error.
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else if (flag == "--data-dir" || flag == "--content") {
            const auto dir = value();
            if (!dir || dir->empty())
                return fail(std::string(flag) + " needs a directory");
            (flag == "--data-dir" ? options.dataDir : options.contentDir) = std::string(*dir);
        } else if (flag == "--seconds") {
            const auto text = value();
            const auto seconds = text ? ParseSeconds(*text) : std::nullopt;
            // A missing value, a bad number and a negative one share this message; 0 is allowed.
            if (!seconds || *seconds < 0)
                return fail("--seconds needs a number of seconds, 0 or more");
            options.seconds = *seconds;
        } else if (flag == "--dt") {
            const auto text = value();
            const auto step = text ? ParseSeconds(*text) : std::nullopt;
            if (!step || *step <= 0 || *step > 1)
                return fail("--dt needs a step in seconds, above 0 and at most 1");
            options.deltaTime = *step;
        } else if (flag == "--balance-report") {
            const auto dir = value();
            if (!dir || dir->empty())
                return fail("--balance-report needs a directory");
            // Brings headless and autoplay with it, and since no flag switches those off again,
            // the order on the line does not matter.
            options.balanceReport = std::string(*dir);
            options.headless = true;
            options.autoplay = true;
        } else if (flag == "--screenshot") {
            const auto file = value();
            if (!file || file->empty())
                return fail("--screenshot needs a file name");
            options.screenshot = std::string(*file);
        } else if (flag == "--window-size") {
            const auto text = value();
            if (!text || !ParseWindowSize(*text, options.windowWidth, options.windowHeight)) {
                // The limits in this message repeat kSmallest and kLargest and must change with
                // them.
                return fail("--window-size needs WIDTHxHEIGHT, each from 16 to 8192");
            }
        } else {
            return fail("unknown option '" + std::string(flag) + "'");
        }
    }
    // Checked after the loop, so that --headless may come before or after --screenshot.
    if (options.screenshot && !options.headless)
        return fail("--screenshot works with --headless");
    return parsed;
}

// The defaults given here, such as 1/60 and 1280x720, repeat those in Options and must follow
// them.
std::string UsageText() {
    return "Usage: hearthold [options]\n"
           "\n"
           "  (no option)        open the game window\n"
           "  --headless         no window; fixed step, simulated clock\n"
           "  --data-dir DIR     where prefs.sqlite3 and analytics.jsonl live\n"
           "                     (default: $XDG_DATA_HOME/hearthold, else ~/.local/share/hearthold)\n"
           "  --content DIR      content directory (default: the installed one)\n"
           "  --seconds N        headless: simulated seconds to run, then quit (with the quit save)\n"
           "  --dt S             headless: fixed step in seconds (default 1/60)\n"
           "  --screenshot FILE  headless: save the last frame as a PNG\n"
           "  --window-size WxH  the window's size, or the screenshot's (default 1280x720)\n"
           "  --autoplay         a built-in player presses the build button when it can, buys\n"
           "                     affordable upgrades and moves on when a world is complete\n"
           "  --report           print a summary at the end\n"
           "  --balance-report DIR  play every world from a fresh game under autoplay, headless, and\n"
           "                     write DIR/timeline.csv, DIR/worldN.svg and DIR/summary.txt\n"
           "  --help, --version\n";
}

}  // namespace app
