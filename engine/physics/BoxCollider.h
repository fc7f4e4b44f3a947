#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box along the object's axes: it turns, moves and scales with the object's world transform.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const Vec3& size = Vec3(1.0f), const Vec3& centre = Vec3(0.0f));

    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& size);

    WorldShape worldShape() const override;

private:
    Vec3 size_;  ///< edge lengths in the object's local units [>= 0 each]
};

}  // namespace engine
