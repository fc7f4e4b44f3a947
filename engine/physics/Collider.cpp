#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// What is left of `v` once its parts along the first `count` (unit) axes are taken away.
Vec3 OrthogonalPart(Vec3 v, const glm::mat3& axes, int count) {
    for (int j = 0; j < count; ++j)
        v -= axes[j] * glm::dot(v, axes[j]);
    return v;
}

}  // namespace

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger)
        return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCentre(const Vec3& centre) {
    centre_ = centre;
    ShapeChanged();
}

int Collider::layer() const {
    return gameObject().layer();
}

void Collider::OnEnable() {
    scene().physics().Register(*this);
}

void Collider::OnDisable() {
    scene().physics().Unregister(*this);
}

void Collider::ShapeChanged() {
    if (registered())
        scene().physics().Refresh(*this);
}

Collider::Placement Collider::placement() const {
    const Mat4& toWorld = transform().localToWorld();
    Placement result;
    result.centre = Vec3(toWorld * Vec4(centre_, 1.0f));
    // Gram-Schmidt keeps the axes orthonormal even when a parent's scale shears the matrix. The
    // shapes are symmetric, so the third axis may as well be the cross product; a collapsed axis
    // (scale 0) is replaced by a world axis so that the frame stays usable.
    const glm::mat3 columns(toWorld);
    for (int i = 0; i < 3; ++i)
        result.scale[i] = std::sqrt(glm::dot(columns[i], columns[i]));
    for (int i = 0; i < 2; ++i) {
        Vec3 axis = OrthogonalPart(columns[i], result.axes, i);
        for (int fallback = 0; fallback < 3 && glm::dot(axis, axis) < 1e-12f; ++fallback) {
            axis = OrthogonalPart(glm::mat3(1.0f)[fallback], result.axes, i);
        }
        result.axes[i] = glm::normalize(axis);
    }
    result.axes[2] = glm::cross(result.axes[0], result.axes[1]);
    return result;
}

}  // namespace engine
