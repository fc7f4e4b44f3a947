#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::Step(double) {}

}  // namespace engine
