/*
 * Turns a capsule's local radius, height and axis into a world segment with a radius; setters
 * clamp, then report the change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, Axis axis, const Vec3& centre)
    : Collider(centre), radius_(std::max(radius, 0.0f)), height_(std::max(height, 0.0f)), axis_(axis) {}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(height, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetAxis(Axis axis) {
    axis_ = axis;
    ShapeChanged();
}

WorldShape CapsuleCollider::worldShape() const {
    const Placement place = placement();
    const int along = static_cast<int>(axis_);
    // The remainder picks the other two axes: for kY (1) they are 2 and 0.
    const float across = std::max(place.scale[(along + 1) % 3], place.scale[(along + 2) % 3]);
    const float radius = radius_ * across;
    // The height includes both caps, so height 2 and radius 0.5 leave a half segment of 0.5.
    const float halfSegment = std::max(height_ * place.scale[along] * 0.5f - radius, 0.0f);
    const Vec3 offset = place.axes[along] * halfSegment;
    return MakeCapsule(place.centre - offset, place.centre + offset, radius);
}

}  // namespace engine
