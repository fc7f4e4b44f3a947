#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// How a front end's run went.
struct RunStats {
    std::uint64_t frames = 0;
    std::optional<double>
        slowestFrame;  ///< window only: wall-clock seconds of the longest frame outside loads
};

// The end-of-run summary that --report prints: where the game stands and how long it ran.
std::string GameReport(const engine::Engine& engine, const RunStats& run);

}  // namespace app
