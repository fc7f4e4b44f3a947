#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode : std::uint8_t {
    kForce,           ///< spread over the next step: velocity += force / mass × step
    kImpulse,         ///< at once: velocity += force / mass
    kVelocityChange,  ///< at once, whatever the mass: velocity += force
};

// A simple body for thrown things such as coins: gravity, drag and spin, and a ground contact that
// bounces and slides to rest on the world's ground plane or on the top of a ground-layer collider
// (PhysicsSettings). Bodies do not collide with each other or with walls. Its extent is that of the
// non-trigger colliders on its object; with none it is a point. A kinematic body is not simulated:
// code and tweens move it.
class Rigidbody final : public Component {
public:
    float mass = 1.0f;          ///< [> 0]
    float drag = 0.0f;          ///< velocity damping per second: v /= 1 + drag × step [>= 0]
    float angularDrag = 0.05f;  ///< the same for spin [>= 0]
    float restitution = 0.3f;   ///< share of the landing speed kept as bounce [0, 1]
    float friction = 0.6f;      ///< ground friction coefficient [>= 0]
    bool useGravity = true;
    Vec3 velocity{0.0f};         ///< world units per second
    Vec3 angularVelocity{0.0f};  ///< radians per second about a world axis

    bool isKinematic() const { return kinematic_; }
    // Going kinematic clears the velocities and pending forces, so the body is at rest when it is
    // made free again (a pooled coin is thrown afresh each time).
    void SetKinematic(bool kinematic);

    // Ignored while kinematic.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::kForce);
    // Spin about a world axis. The body turns like a unit-radius ball of its mass (inertia = mass):
    // enough for a coin to tumble.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::kForce);

    // Touched the ground during the last step.
    bool grounded() const { return grounded_; }

    // Final so that joining and leaving the world cannot be skipped by an override.
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    void Integrate(float step, const PhysicsWorld& world);
    float ReachBelowOrigin() const;
    void Land(float reachBelow);
    void Turn(float step);

    Vec3 force_{0.0f};  ///< kForce pushes waiting for the next step
    Vec3 torque_{0.0f};
    bool kinematic_ = false;
    bool grounded_ = false;
};

}  // namespace engine
