#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/WorldShape.h"

namespace engine {

// A shape on a scene object for queries and trigger volumes. Its layer and tag are its object's
// (`collider.gameObject().CompareTag("Player")`). It joins the scene's PhysicsWorld when it goes
// live and leaves when it stops; while it is in, the world follows its transform (see PhysicsWorld).
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    const Vec3& centre() const { return centre_; }  ///< in the object's local space
    void SetCentre(const Vec3& centre);
    int layer() const;

    // The shape where the object's transform puts it now.
    virtual WorldShape worldShape() const = 0;
    Aabb bounds() const { return BoundsOf(worldShape()); }

    // In the world: live, and so seen by queries and trigger volumes.
    bool registered() const { return slot_ >= 0; }

    // Final so that joining and leaving the world cannot be skipped by an override.
    void OnEnable() final;
    void OnDisable() final;

protected:
    explicit Collider(const Vec3& centre) : centre_(centre) {}

    // Where the object's transform puts the collider's centre, its unit axes (columns) and how much
    // each axis is scaled. Shear from non-uniformly scaled, rotated parents is dropped.
    struct Placement {
        Vec3 centre{0.0f};
        glm::mat3 axes{1.0f};
        Vec3 scale{1.0f};  ///< [>= 0]
    };
    Placement placement() const;

    // Called by a setter that changed the shape, so that queries see the change at once.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    Vec3 centre_;
    bool isTrigger_ = false;
    int slot_ = -1;           ///< its record in the world while registered, else -1
    std::uint64_t rank_ = 0;  ///< registration order, kept for life once it first went live; 0 before
};

}  // namespace engine
