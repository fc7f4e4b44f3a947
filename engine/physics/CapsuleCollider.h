#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

// A capsule standing along one of the object's local axes: villagers and tree trunks.
class CapsuleCollider final : public Collider {
public:
    enum class Axis : std::uint8_t { kX = 0, kY = 1, kZ = 2 };

    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Axis axis = Axis::kY,
                             const Vec3& centre = Vec3(0.0f));

    float radius() const { return radius_; }
    float height() const { return height_; }
    Axis axis() const { return axis_; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetAxis(Axis axis);

    // The radius scales with the larger of the two scales across the axis, the height with the
    // scale along it; a capsule shorter than its width is a ball.
    WorldShape worldShape() const override;

private:
    float radius_;  ///< in the object's local units [>= 0]
    float height_;  ///< end to end, caps included, in local units [>= 0]
    Axis axis_;
};

}  // namespace engine
