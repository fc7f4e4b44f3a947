/*
 * Keeps a ball's local radius from going negative and places the ball in world space on demand.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

SphereCollider::SphereCollider(float radius, const Vec3& centre)
    : Collider(centre), radius_(std::max(radius, 0.0f)) {}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

WorldShape SphereCollider::worldShape() const {
    const Placement place = placement();
    // Scale (1, 3, 2) with radius 0.5 gives 1.5.
    const float scale = std::max({place.scale.x, place.scale.y, place.scale.z});
    return MakeSphere(place.centre, radius_ * scale);
}

}  // namespace engine
