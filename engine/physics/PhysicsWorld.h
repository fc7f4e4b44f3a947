#pragma once

namespace engine {

// Colliders, queries, trigger volumes and simple bodies. Stepped once per fixed step, after the
// components' PhysicsTick.
class PhysicsWorld {
public:
    void Step(double fixedDeltaTime);
};

}  // namespace engine
