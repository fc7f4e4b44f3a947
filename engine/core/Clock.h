#pragma once

#include <cstdint>

namespace engine {

// Whole microseconds: adding up 1/60 s in floating point drifts, integers do not.
using Micros = std::int64_t;

constexpr Micros ToMicros(double seconds) {
    return static_cast<Micros>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5));
}
constexpr double ToSeconds(Micros micros) {
    return static_cast<double>(micros) * 1e-6;
}

// Two times closer than this count as equal, so that six frames of 1/60 s reach a 0.1 s wait
// even when a frame's length was rounded down.
constexpr Micros kTimeTolerance = 100;

constexpr bool ReachedTime(Micros now, Micros target) {
    return now + kTimeTolerance >= target;
}

// Game time (scaled by the time scale), real time and the fixed physics step of one run.
class Clock {
public:
    static constexpr Micros kFixedStep = 20'000;  ///< one physics step: 0.02 s

    // Starts a new frame that lasted `realDelta` of real time.
    void Advance(Micros realDelta);

    // Runs `step` once for every fixed step that game time has passed since the last call.
    template <class Step>
    void RunFixedSteps(Step&& step) {
        while (ReachedTime(time_, fixedTime_ + kFixedStep)) {
            fixedTime_ += kFixedStep;
            inFixedStep_ = true;
            step();
            inFixedStep_ = false;
        }
    }

    double time() const { return ToSeconds(inFixedStep_ ? fixedTime_ : time_); }
    double deltaTime() const { return ToSeconds(inFixedStep_ ? kFixedStep : delta_); }
    double unscaledTime() const { return ToSeconds(realTime_); }
    double unscaledDeltaTime() const { return ToSeconds(realDelta_); }
    double fixedDeltaTime() const { return ToSeconds(kFixedStep); }
    double timeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

    Micros timeMicros() const { return time_; }
    Micros deltaMicros() const { return delta_; }
    Micros realTimeMicros() const { return realTime_; }
    Micros realDeltaMicros() const { return realDelta_; }
    std::uint64_t frameCount() const { return frame_; }

private:
    Micros time_ = 0;
    Micros delta_ = 0;
    Micros realTime_ = 0;
    Micros realDelta_ = 0;
    Micros fixedTime_ = 0;
    double timeScale_ = 1.0;
    double scaledRemainder_ = 0.0;  ///< fraction of a microsecond the time scale left over
    std::uint64_t frame_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
