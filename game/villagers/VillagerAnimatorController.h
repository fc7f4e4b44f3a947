#pragma once

#include <memory>

namespace engine {
class AnimatorController;
}

namespace game {

// The controller every villager skin plays: idle and walk by "Velocity", and a harvest state that
// is entered afresh for every stroke while "IsHarvesting" holds, so that each stroke lands one hit.
// `strokeLength`: seconds of one stroke at speed 1 [> 0]; `hitTime`: where it lands [0, 1].
std::shared_ptr<const engine::AnimatorController> BuildVillagerAnimatorController(float strokeLength,
                                                                                  float hitTime);

}  // namespace game
