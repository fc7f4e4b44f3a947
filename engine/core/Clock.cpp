#include "engine/core/Clock.h"

#include <cmath>

namespace engine {

void Clock::Advance(Micros realDelta) {
    if (realDelta < 0)
        realDelta = 0;
    ++frame_;
    realDelta_ = realDelta;
    realTime_ += realDelta;

    // Carry the fraction a scaled frame leaves over, so that a scaled run does not drift either.
    const double scaled = static_cast<double>(realDelta) * timeScale_ + scaledRemainder_;
    const double whole = std::floor(scaled);
    scaledRemainder_ = scaled - whole;
    delta_ = static_cast<Micros>(whole);
    time_ += delta_;
}

}  // namespace engine
