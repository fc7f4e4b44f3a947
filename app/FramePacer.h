#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace app {

// Keeps the window's frames on the target rate when vertical sync does not (it is off, or the
// display is faster). Frames are due on a fixed schedule, one period apart, rather than a period
// after the last one ended, so the rate holds on average however the waits round. Sleeps in whole
// milliseconds while more than one is left, then yields until the frame is due. A frame that ran
// late starts a new schedule from now instead of hurrying to catch up.
class FramePacer {
public:
    struct Clock {
        std::function<std::uint64_t()> now;           ///< ticks
        std::uint64_t ticksPerSecond = 1;             ///< [> 0]
        std::function<void(std::uint32_t ms)> sleep;  ///< at least about that long
        std::function<void()> yield;                  ///< gives the processor back briefly
    };

    explicit FramePacer(Clock clock) : clock_(std::move(clock)) {}

    // Waits until the next frame is due at `framesPerSecond`; 0 or less waits for nothing.
    void WaitForNextFrame(int framesPerSecond);

private:
    Clock clock_;
    std::uint64_t rate_ = 0;    ///< frames per second of the schedule; 0 before the first frame
    std::uint64_t origin_ = 0;  ///< ticks when the schedule started
    std::uint64_t frames_ = 0;  ///< the frame of the schedule due next
};

}  // namespace app
