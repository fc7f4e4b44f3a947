#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view flag = arguments[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };

        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--autoplay") {
            options.autoplay = true;
        } else if (flag == "--report") {
            options.report = true;
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else if (flag == "--data-dir" || flag == "--content") {
            const auto dir = value();
            if (!dir || dir->empty()) return fail(std::string(flag) + " needs a directory");
            (flag == "--data-dir" ? options.dataDir : options.contentDir) = std::string(*dir);
        } else if (flag == "--seconds") {
            const auto text = value();
            const auto seconds = text ? ParseSeconds(*text) : std::nullopt;
            if (!seconds || *seconds < 0) return fail("--seconds needs a number of seconds, 0 or more");
            options.seconds = *seconds;
        } else if (flag == "--dt") {
            const auto text = value();
            const auto step = text ? ParseSeconds(*text) : std::nullopt;
            if (!step || *step <= 0 || *step > 1) return fail("--dt needs a step in seconds, above 0 and at most 1");
            options.deltaTime = *step;
        } else {
            return fail("unknown option '" + std::string(flag) + "'");
        }
    }
    return parsed;
}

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
           "  --autoplay         a built-in player presses the build button when it can, buys\n"
           "                     affordable upgrades and moves on when a world is complete\n"
           "  --report           print a summary at the end\n"
           "  --help, --version\n";
}

}  // namespace app
