#include "engine/anim/AnimatorSystem.h"

namespace engine {

void AnimatorSystem::Update(double, double) {}

}  // namespace engine
