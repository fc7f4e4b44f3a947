#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

// What the player or a script asked for on the command line.
struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;     ///< else the XDG data directory
    std::optional<std::string> contentDir;  ///< else the installed content
    std::optional<double> seconds;          ///< headless: simulated seconds, then quit [>= 0]
    double deltaTime = 1.0 / 60.0;          ///< headless: fixed step [> 0, <= 1]
    std::optional<std::string> screenshot;  ///< headless: a PNG of the last frame
    int windowWidth = 1280;                 ///< window points, or screenshot pixels [16, 8192]
    int windowHeight = 720;                 ///< [16, 8192]
    bool autoplay = false;
    bool report = false;
    std::optional<std::string>
        balanceReport;  ///< headless autoplay of every world, report into this directory
    bool help = false;
    bool version = false;
};

struct ParsedCommandLine {
    Options options;
    std::string error;  ///< empty when the line was understood
};

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments);
std::string UsageText();

}  // namespace app
