#include "app/HeadlessFrontEnd.h"

#include <csignal>
#include <cmath>

#include "engine/core/Engine.h"

namespace app {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

// Puts SIGINT and SIGTERM on the quit path for as long as it lives.
class StopSignals {
public:
    StopSignals() {
        stopRequested = 0;
        previousInterrupt_ = std::signal(SIGINT, RequestStop);
        previousTerminate_ = std::signal(SIGTERM, RequestStop);
    }
    ~StopSignals() {
        std::signal(SIGINT, previousInterrupt_);
        std::signal(SIGTERM, previousTerminate_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void (*previousInterrupt_)(int);
    void (*previousTerminate_)(int);
};

}  // namespace

std::uint64_t HeadlessFrontEnd::Run(std::optional<double> seconds) {
    const StopSignals signals;
    engine::HeadlessRunner runner(*engine_, deltaTime_);
    const std::uint64_t frames =
        seconds ? static_cast<std::uint64_t>(std::llround(*seconds / deltaTime_)) : UINT64_MAX;
    while (runner.framesRun() < frames && !stopRequested && !engine_->quitRequested()) runner.RunFrames(1);
    engine_->Quit();
    return runner.framesRun();
}

}  // namespace app
