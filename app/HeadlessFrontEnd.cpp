/*
 * Advances the game one fixed step per call until the frame limit, a signal or a quit request
 * stops it.
 */
#include "app/HeadlessFrontEnd.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"

namespace app {

// Seconds become a frame count: 10 s at steps of 0.02 s is 500 frames. Rounding keeps a quotient
// just under 500 from losing one.
HeadlessFrontEnd::HeadlessFrontEnd(engine::Engine& engine, double deltaTime, std::optional<double> seconds,
                                   std::optional<engine::Vec2> screen)
    : engine_(&engine),
      runner_(engine, deltaTime),
      frameLimit_(seconds ? static_cast<std::uint64_t>(std::llround(*seconds / deltaTime)) : UINT64_MAX),
      screen_(screen) {}

bool HeadlessFrontEnd::Step() {
    if (runner_.framesRun() >= frameLimit_ || QuitSignals::requested() || engine_->quitRequested())
        return false;
    // The main camera is looked up anew each frame, since loading a level can change it.
    if (engine::Camera* camera = engine_->scene().mainCamera(); camera && screen_)
        camera->viewport = *screen_;
    runner_.RunFrames(1);
    return true;
}

RunStats HeadlessFrontEnd::Finish() {
    engine_->Quit();
    RunStats stats;
    stats.frames = runner_.framesRun();
    return stats;
}

}  // namespace app
