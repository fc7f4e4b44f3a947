#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Where content sits inside a box: texts in their rectangle, children in a layout group.
enum class Alignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The alignment as fractions of the free space: (0, 0) upper left, (1, 1) lower right.
inline Vec2 AlignmentFraction(Alignment alignment) {
    const auto index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace engine
