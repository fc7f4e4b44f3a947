#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle in interface space: x to the right, y downwards, like the screen.
struct Rect {
    Vec2 min{0.0f};   ///< top-left corner
    Vec2 size{0.0f};  ///< [>= 0]

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    // Half-open, so that two elements side by side never both own the seam between them.
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x && point.y < min.y + size.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
