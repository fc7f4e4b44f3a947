#include "engine/tween/TweenManager.h"

namespace engine {

void TweenManager::Update(double, double) {}
void TweenManager::KillAll() {}

}  // namespace engine
