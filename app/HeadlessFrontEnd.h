#pragma once

#include <cstdint>
#include <optional>

#include "app/FrontEnd.h"
#include "app/QuitSignals.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace app {

// Runs the game without a window: fixed steps of simulated time, as fast as the machine allows,
// for `seconds` (or until SIGINT / SIGTERM or a quit request), then the quit path. Given a screen
// (pixels), the camera sees what that screen would show, as a window fits it to its drawable.
class HeadlessFrontEnd final : public FrontEnd {
public:
    HeadlessFrontEnd(engine::Engine& engine, double deltaTime, std::optional<double> seconds,
                     std::optional<engine::Vec2> screen = std::nullopt);

    bool Step() override;
    RunStats Finish() override;

private:
    const QuitSignals signals_;
    engine::Engine* engine_;
    engine::HeadlessRunner runner_;
    std::uint64_t frameLimit_;  ///< frames to run before the quit [UINT64_MAX: no limit]
    std::optional<engine::Vec2> screen_;
};

}  // namespace app
