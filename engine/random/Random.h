#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// A seedable generator (PCG32, O'Neill's XSH-RR output on a 64-bit LCG) with distributions of our
// own: the same seed gives the same numbers on every platform and standard library, which the
// standard distributions do not promise. Cheap to copy; give each system that needs a reproducible
// sequence its own instance, so nothing else can draw from it in between.
class Random {
public:
    explicit Random(std::uint32_t seed = 0) { Seed(seed); }

    void Seed(std::uint32_t seed);

    std::uint32_t NextUInt();  ///< every 32-bit value equally likely
    float Value();             ///< [0, 1)
    // [min, max], both ends reachable; min > max gives [max, min].
    float Range(float min, float max);
    // [min, maxExclusive); maxExclusive <= min gives min.
    int Range(int min, int maxExclusive);

    Vec2 InsideUnitCircle();  ///< length <= 1, uniform over the disc
    Vec3 InsideUnitSphere();  ///< length <= 1, uniform over the ball
    Vec3 OnUnitSphere();      ///< length 1, uniform over the sphere

private:
    float SignedUnit();  ///< [-1, 1]

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;  ///< odd; picks the stream
};

}  // namespace engine
