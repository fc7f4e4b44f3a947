#pragma once

namespace engine {

// Runs every tween once a frame, after the animators.
class TweenManager {
public:
    void Update(double deltaTime, double unscaledDeltaTime);
    // Drops every tween without completing it and without calling anything.
    void KillAll();
};

}  // namespace engine
