#include "app/HeadlessFrontEnd.h"

#include <cmath>

namespace app {

HeadlessFrontEnd::HeadlessFrontEnd(engine::Engine& engine, double deltaTime, std::optional<double> seconds)
    : engine_(&engine),
      runner_(engine, deltaTime),
      frameLimit_(seconds ? static_cast<std::uint64_t>(std::llround(*seconds / deltaTime)) : UINT64_MAX) {}

bool HeadlessFrontEnd::Step() {
    if (runner_.framesRun() >= frameLimit_ || QuitSignals::requested() || engine_->quitRequested())
        return false;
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
