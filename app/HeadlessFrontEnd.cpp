#include "app/HeadlessFrontEnd.h"

#include <cmath>

#include "app/QuitSignals.h"
#include "engine/core/Engine.h"

namespace app {

std::uint64_t HeadlessFrontEnd::Run(std::optional<double> seconds) {
    const QuitSignals signals;
    engine::HeadlessRunner runner(*engine_, deltaTime_);
    const std::uint64_t frames =
        seconds ? static_cast<std::uint64_t>(std::llround(*seconds / deltaTime_)) : UINT64_MAX;
    while (runner.framesRun() < frames && !QuitSignals::requested() && !engine_->quitRequested())
        runner.RunFrames(1);
    engine_->Quit();
    return runner.framesRun();
}

}  // namespace app
