#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball around the centre. Scaled by the largest of the object's axis scales, so it always
// encloses what a scaled sphere would cover.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const Vec3& centre = Vec3(0.0f));

    float radius() const { return radius_; }
    void SetRadius(float radius);

    WorldShape worldShape() const override;

private:
    float radius_;  ///< in the object's local units [>= 0]
};

}  // namespace engine
