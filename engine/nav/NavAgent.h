#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class NavSurface;

// Walks its object along the walkable mesh of the scene's NavSurface, in the surface's crowd. Its
// own transform (the child it sits on, if it sits on one) follows the crowd position every frame;
// moving that transform by hand warps the agent there. The settings below are read every step, so
// a change of speed takes effect on the next one.
//
// Arrival: once the path is final and what is left of it is within `stoppingDistance` (or 1 cm,
// which the crowd's easing-in reaches when the stopping distance is zero), the agent halts on the
// spot: velocity exactly zero, no path, remainingDistance the distance that was left. An
// unreachable destination ends the same way at the nearest point the agent can reach.
class NavAgent : public Component {
public:
    static constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

    // --- editor data -------------------------------------------------------------------------
    float speed = 3.5f;             ///< [>= 0] top speed, m/s
    float acceleration = 8.0f;      ///< [> 0] m/s², also the braking rate
    float angularSpeed = 120.0f;    ///< [>= 0] degrees per second the transform turns at
    float stoppingDistance = 0.0f;  ///< [>= 0] metres short of the destination it stops
    float radius = 0.5f;            ///< [> 0, <= the surface's maxAgentRadius] metres
    float height = 2.0f;            ///< [> 0] metres
    bool isStopped = false;         ///< brakes to a halt and holds, keeping its path
    bool updateRotation = true;     ///< turns the transform to face its motion

    // Sends the agent to the mesh point nearest `target`. False (and the order is dropped) when
    // the agent or the target is off the mesh, or the agent is not in a crowd.
    bool SetDestination(const Vec3& target);
    // Drops the path; the agent brakes to a halt.
    void ResetPath();
    // Moves the agent to the mesh point nearest `position` at once, dropping its path. False
    // when that is off the mesh.
    bool Warp(const Vec3& position);

    Vec3 velocity() const;
    // The order is given but its path is not yet final (also while the crowd replans it).
    bool pathPending() const;
    // Walking an order: from the first step after SetDestination until arrival or ResetPath.
    bool hasPath() const;
    // The path length left to walk; kUnknownDistance while the path is pending, 0 with no path.
    float remainingDistance() const;
    // Where the current order leads (the mesh point taken), or the agent's place without one.
    Vec3 destination() const;
    // In a built surface's crowd, standing on its mesh.
    bool onNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSurface;

    Handle<NavSurface> surface_;
    int slot_ = -1;  ///< its index in the surface's crowd, else -1
    Vec3 destination_{0.0f};
    Vec3 lastPosition_{0.0f};  ///< where the crowd put it last; a moved transform is warped
    float remaining_ = 0.0f;   ///< [>= 0] after arrival: what was left
    bool hasOrder_ = false;    ///< an order is being walked (the crowd may still be planning it)
};

}  // namespace engine
