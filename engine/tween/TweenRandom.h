#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Math.h"

namespace engine {

// The tweens' own seeded generator (xorshift32). Shakes draw their directions from it, so a run with
// the same seed shakes the same way every time. The standard library's distributions are not used:
// they differ between implementations.
class TweenRandom {
public:
    static constexpr std::uint32_t kDefaultSeed = 0x2545F491u;

    explicit TweenRandom(std::uint32_t seed = kDefaultSeed) { Seed(seed); }

    // Zero would stick the generator at zero for ever, so it stands for the default seed.
    void Seed(std::uint32_t seed) { state_ = seed != 0 ? seed : kDefaultSeed; }

    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // Uniform in [0, 1): the top 24 bits, exactly what a float holds.
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float low, float high) { return low + (high - low) * Unit(); }

    // Uniform on the unit sphere: uniform height and uniform angle around the axis.
    Vec3 OnUnitSphere() {
        const float z = Range(-1.0f, 1.0f);
        const float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float radius = std::sqrt(1.0f - z * z);
        return {radius * std::cos(angle), radius * std::sin(angle), z};
    }

private:
    std::uint32_t state_ = kDefaultSeed;
};

}  // namespace engine
