#pragma once

#include <cmath>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

// A 2D affine map: where the unit axes and the origin of one space land in another.
struct Affine2 {
    Vec2 xAxis{1.0f, 0.0f};
    Vec2 yAxis{0.0f, 1.0f};
    Vec2 origin{0.0f};

    Vec2 Apply(Vec2 point) const { return xAxis * point.x + yAxis * point.y + origin; }
    Vec2 ApplyLinear(Vec2 vector) const { return xAxis * vector.x + yAxis * vector.y; }

    // This map after `inner`: points go through `inner` first.
    Affine2 operator*(const Affine2& inner) const {
        return {ApplyLinear(inner.xAxis), ApplyLinear(inner.yAxis), Apply(inner.origin)};
    }

    // None when the map squashes the plane (a zero scale): nothing can be hit there.
    std::optional<Affine2> Inverse() const {
        const float det = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
        if (std::abs(det) < 1e-12f)
            return std::nullopt;
        const Vec2 invX{yAxis.y / det, -xAxis.y / det};
        const Vec2 invY{-yAxis.x / det, xAxis.x / det};
        return Affine2{invX, invY, -(invX * origin.x + invY * origin.y)};
    }

    // Scale, then turn counter-clockwise as the viewer sees it (the same turn as a positive
    // rotation about the view axis of the y-up world) by the angle whose cosine and sine `turn`
    // holds, then move to `position`.
    static Affine2 Place(Vec2 position, Vec2 turn, Vec2 scale) {
        return {Vec2(turn.x, -turn.y) * scale.x, Vec2(turn.y, turn.x) * scale.y, position};
    }
};

}  // namespace engine
