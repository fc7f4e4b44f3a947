#include "game/persistence/GameAction.h"

#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "game/persistence/SaveManager.h"

namespace game {

GameAction::GameAction(engine::Scene& scene) : prefs_(scene.prefs()) {
    if (prefs_)
        prefs_->BeginAction();
}

GameAction::~GameAction() {
    // Money and levels live in the document: it goes into the same commit, and becomes a good copy.
    SaveManager::SaveWithCopy();
    if (prefs_)
        prefs_->EndAction();
}

}  // namespace game
