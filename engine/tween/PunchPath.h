#pragma once

#include "engine/core/Math.h"

namespace engine {

// The way a punch travels, as an offset from the rest value: out to the punch, back past the rest
// by the elasticity, out again a little less, and so on, home at the end. Each leg eases in and
// out, so the swings turn smoothly at their peaks.
class PunchPath {
public:
    PunchPath(const Vec3& punch, double duration, int vibrato, float elasticity);

    Vec3 At(float progress) const;

private:
    Vec3 Peak(int index) const;  ///< offset at the end of leg `index`; 0 at the start and the end

    Vec3 punch_;
    float elasticity_;  ///< backward swing over forward swing [>= 0]
    int swings_;        ///< out-and-back swings over the whole punch [>= 1]
};

}  // namespace engine
