/*
 * Stops and restarts the scene's clock through its time scale, with one pause state and one owner
 * shared by the whole program.
 */
#include "game/core/PauseGameHelper.h"

#include "engine/core/Scene.h"

namespace game {

bool PauseGameHelper::m_isPaused = false;
engine::Handle<engine::Component> PauseGameHelper::m_pauseSource;

void PauseGameHelper::PauseGame(bool pause, engine::Component& source) {
    // A pause requested during a pause changes nothing, so the first source stays the owner.
    if (pause && !m_isPaused) {
        m_isPaused = true;
        m_pauseSource = engine::Handle<engine::Component>(source);
        source.scene().clock().SetTimeScale(0.0);
    } else if (!pause && m_isPaused && m_pauseSource.get() == &source) {
        ForceUnpauseGame(source.scene());
    }
}

void PauseGameHelper::ForceUnpauseGame(engine::Scene& scene) {
    m_isPaused = false;
    m_pauseSource.Reset();
    scene.clock().SetTimeScale(1.0);
}

}  // namespace game
