#pragma once

namespace engine {

// Advances every live Animator once a frame, after the routines.
class AnimatorSystem {
public:
    void Update(double deltaTime, double unscaledDeltaTime);
};

}  // namespace engine
