/*
 * Turns a box's local size into its world shape, with negative edges held at zero.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

BoxCollider::BoxCollider(const Vec3& size, const Vec3& centre)
    : Collider(centre), size_(glm::max(size, Vec3(0.0f))) {}

void BoxCollider::SetSize(const Vec3& size) {
    size_ = glm::max(size, Vec3(0.0f));
    ShapeChanged();
}

WorldShape BoxCollider::worldShape() const {
    const Placement place = placement();
    // Half the scaled edge: 2 at scale 3 gives 3.
    return MakeBox(place.centre, place.axes, size_ * place.scale * 0.5f);
}

}  // namespace engine
