#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kMinMass = 1e-6f;
// A bounce slower than this ends in contact: without it a body would hop for ever in ever smaller hops.
constexpr float kSettleSpeed = 0.5f;
// The ground probe starts this far above the body's bottom, so that a body resting exactly on a
// surface still finds it when rounding puts it a hair below.
constexpr float kProbeLift = 0.01f;
// The shortest lever ground friction has on a body's spin; keeps a point body from stopping at once.
constexpr float kMinSpinLever = 0.05f;

Vec3 Shrink(const Vec3& v, float by) {
    const float length = std::sqrt(glm::dot(v, v));
    return length > by ? v * ((length - by) / length) : Vec3(0.0f);
}

}  // namespace

void Rigidbody::SetKinematic(bool kinematic) {
    kinematic_ = kinematic;
    if (!kinematic_)
        return;
    velocity = angularVelocity = force_ = torque_ = Vec3(0.0f);
    grounded_ = false;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (kinematic_)
        return;
    switch (mode) {
        case ForceMode::kForce:
            force_ += force;
            break;
        case ForceMode::kImpulse:
            velocity += force / std::max(mass, kMinMass);
            break;
        case ForceMode::kVelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (kinematic_)
        return;
    switch (mode) {
        case ForceMode::kForce:
            torque_ += torque;
            break;
        case ForceMode::kImpulse:
            angularVelocity += torque / std::max(mass, kMinMass);
            break;
        case ForceMode::kVelocityChange:
            angularVelocity += torque;
            break;
    }
}

void Rigidbody::OnEnable() {
    scene().physics().Register(*this);
}

void Rigidbody::OnDisable() {
    scene().physics().Unregister(*this);
}

void Rigidbody::Integrate(float step, const PhysicsWorld& world) {
    grounded_ = false;
    if (kinematic_)
        return;

    const float inverseMass = 1.0f / std::max(mass, kMinMass);
    const Vec3 gravity = useGravity ? world.settings().gravity : Vec3(0.0f);
    velocity += (force_ * inverseMass + gravity) * step;
    angularVelocity += torque_ * inverseMass * step;
    force_ = torque_ = Vec3(0.0f);
    velocity /= 1.0f + std::max(drag, 0.0f) * step;
    angularVelocity /= 1.0f + std::max(angularDrag, 0.0f) * step;

    const Vec3 start = transform().position();
    const float reachBelow = ReachBelowOrigin();
    Vec3 next = start + velocity * step;
    const Vec3 probe(next.x, start.y - reachBelow + kProbeLift, next.z);
    const float support = world.SupportHeight(probe, &gameObject());
    if (next.y - reachBelow <= support) {
        next.y = support + reachBelow;
        Land(reachBelow);
    }
    Turn(step);
    if (next != start)
        transform().SetPosition(next);
}

// How far the body's solid colliders reach below its origin right now.
float Rigidbody::ReachBelowOrigin() const {
    const float originHeight = transform().position().y;
    float lowest = originHeight;
    for (const auto& component : gameObject().components()) {
        const auto* collider = component->As<Collider>();
        if (!collider || !collider->registered() || collider->isTrigger())
            continue;
        lowest = std::min(lowest, collider->bounds().min.y);
    }
    return originHeight - lowest;
}

// Bounce with restitution, and let Coulomb friction take sliding speed and spin in proportion to
// how hard the ground pushed back: a body resting on the ground slows by friction × gravity.
void Rigidbody::Land(float reachBelow) {
    grounded_ = true;
    const float landing = velocity.y;
    if (landing >= 0.0f)
        return;
    float bounce = -landing * std::clamp(restitution, 0.0f, 1.0f);
    if (bounce < kSettleSpeed)
        bounce = 0.0f;
    const float push = bounce - landing;
    const float grip = std::max(friction, 0.0f) * push;
    const Vec3 slide = Shrink(Vec3(velocity.x, 0.0f, velocity.z), grip);
    velocity = Vec3(slide.x, bounce, slide.z);
    angularVelocity = Shrink(angularVelocity, grip / std::max(reachBelow, kMinSpinLever));
}

void Rigidbody::Turn(float step) {
    const float speed = std::sqrt(glm::dot(angularVelocity, angularVelocity));
    if (speed <= 0.0f)
        return;
    const Quat turn = glm::angleAxis(speed * step, angularVelocity / speed);
    transform().SetRotation(glm::normalize(turn * transform().rotation()));
}

}  // namespace engine
