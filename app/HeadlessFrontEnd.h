#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class Engine;
}

namespace app {

// Runs the game without a window: fixed steps of simulated time, as fast as the machine allows,
// for `seconds` (or until SIGINT / SIGTERM), then the quit path.
class HeadlessFrontEnd {
public:
    HeadlessFrontEnd(engine::Engine& engine, double deltaTime) : engine_(&engine), deltaTime_(deltaTime) {}

    // Returns the number of frames run.
    std::uint64_t Run(std::optional<double> seconds);

private:
    engine::Engine* engine_;
    double deltaTime_;
};

}  // namespace app
