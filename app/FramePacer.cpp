#include "app/FramePacer.h"

namespace app {

void FramePacer::WaitForNextFrame(int framesPerSecond) {
    const std::uint64_t now = clock_.now();
    if (framesPerSecond <= 0) {
        rate_ = 0;
        return;
    }
    const auto rate = static_cast<std::uint64_t>(framesPerSecond);
    // The n-th frame of a schedule is due n periods after its origin, counted exactly in ticks.
    auto dueOf = [&](std::uint64_t n) { return origin_ + n * clock_.ticksPerSecond / rate; };
    if (rate != rate_ || now >= dueOf(frames_ + 1)) {
        rate_ = rate;  // the first frame, a new rate, or a frame a whole period late: start again
        origin_ = now;
        frames_ = 1;
        return;
    }
    const std::uint64_t due = dueOf(frames_);
    const std::uint64_t ticksPerMs = clock_.ticksPerSecond / 1000 > 0 ? clock_.ticksPerSecond / 1000 : 1;
    for (std::uint64_t t = now; t < due; t = clock_.now()) {
        // A sleep can run a millisecond long: the last one is spent yielding.
        const std::uint64_t leftMs = (due - t) / ticksPerMs;
        if (leftMs >= 2)
            clock_.sleep(static_cast<std::uint32_t>(leftMs - 1));
        else
            clock_.yield();
    }
    ++frames_;
}

}  // namespace app
