#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
}

namespace game {

// One switch for stopping game time. Whoever paused the game is the only one who can resume it
// with PauseGame(false, ...), so two screens that pause do not undo each other.
class PauseGameHelper {
public:
    static void PauseGame(bool pause, engine::Component& source);
    // Resumes whoever paused; also the start-up state.
    static void ForceUnpauseGame(engine::Scene& scene);
    static bool IsPaused() { return m_isPaused; }

private:
    static bool m_isPaused;
    static engine::Handle<engine::Component> m_pauseSource;
};

}  // namespace game
