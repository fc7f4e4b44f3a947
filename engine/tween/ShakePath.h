#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenRandom.h"

namespace engine {

// The way a shake travels, as an offset from the rest value: a run of points, each roughly opposite
// the one before, home at the end. Drawn once, when the shake is made, from the tweens' generator.
class ShakePath {
public:
    // strength: the largest offset on each axis; randomness: how far, in degrees, each point may
    // turn away from straight opposite the one before [0, 180]; fadeOut: later points shrink to 0.
    ShakePath(const Vec3& strength, double duration, int vibrato, float randomness, bool fadeOut,
              TweenRandom& random);

    Vec3 At(float progress) const;

private:
    std::vector<Vec3> points_;
};

}  // namespace engine
