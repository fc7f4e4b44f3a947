#pragma once

#include <chrono>
#include <optional>

namespace engine {

// The calendar time of the device. Rules that need a date (the time a save was written, the day of
// a session) read it here, so that tests and headless runs can pin it.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    TimePoint Now() const { return fixed_ ? *fixed_ : std::chrono::system_clock::now(); }
    // Pins the time (tests); Release goes back to the system clock.
    void Pin(TimePoint time) { fixed_ = time; }
    void Release() { fixed_.reset(); }

private:
    std::optional<TimePoint> fixed_;
};

}  // namespace engine
