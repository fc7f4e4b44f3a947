#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The stream of PCG's reference demo: Seed(42) reproduces its published output.
constexpr std::uint64_t kStream = 54;
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;

constexpr int kFractionBits = 24;                                   // a float's significand
constexpr double kFractionMax = double((1u << kFractionBits) - 1);  // 2^24 - 1

// Squared lengths are taken in double: the products of 24-bit values are exact there, so the
// answer is the same whether or not the compiler fuses a multiply with the add that follows.
double LengthSquared(float x, float y, float z = 0.0f) {
    const double dx = x, dy = y, dz = z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    state_ = 0;
    increment_ = (kStream << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

float Random::Value() {
    return static_cast<float>(NextUInt() >> (32 - kFractionBits)) * 0x1p-24f;
}

float Random::Range(float min, float max) {
    const auto step = static_cast<double>(NextUInt() >> (32 - kFractionBits));
    // (max - min) * step is exact in double and a division never fuses with the add: no
    // platform rounds this differently.
    const double span = static_cast<double>(max) - static_cast<double>(min);
    const auto value = static_cast<float>(static_cast<double>(min) + (span * step) / kFractionMax);
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejecting the lowest 2^32 mod span values leaves every result equally likely.
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t drawn = NextUInt();
    while (drawn < threshold)
        drawn = NextUInt();
    return static_cast<int>(static_cast<std::int64_t>(min) + drawn % span);
}

float Random::SignedUnit() {
    return Range(-1.0f, 1.0f);
}

// Rejection from the enclosing square or cube rather than angles: no sin or cos, whose last bits
// differ between maths libraries.
Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const float x = SignedUnit();
        const float y = SignedUnit();
        if (LengthSquared(x, y) <= 1.0)
            return {x, y};
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const float x = SignedUnit();
        const float y = SignedUnit();
        const float z = SignedUnit();
        if (LengthSquared(x, y, z) <= 1.0)
            return {x, y, z};
    }
}

Vec3 Random::OnUnitSphere() {
    // Points very near the centre have too few bits of direction left to scale up evenly.
    constexpr double kMinLengthSquared = 1e-4;
    for (;;) {
        const float x = SignedUnit();
        const float y = SignedUnit();
        const float z = SignedUnit();
        const double lengthSquared = LengthSquared(x, y, z);
        if (lengthSquared > 1.0 || lengthSquared < kMinLengthSquared)
            continue;
        const double length = std::sqrt(lengthSquared);
        return {static_cast<float>(x / length), static_cast<float>(y / length),
                static_cast<float>(z / length)};
    }
}

}  // namespace engine
