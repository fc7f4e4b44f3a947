/*
 * Opens the completed-game window once the last world is complete, checking when the world begins
 * and again whenever the completion subscription calls back.
 */
#include "game/core/GameCompletion.h"

#include "game/core/GameManager.h"
#include "game/core/GameWindowDirectory.h"

namespace game {

void GameCompletion::WorldBegin(World& world) {
    shown_ = false;
    const engine::Handle<World> watched(world);
    completion_.Listen(world, [this, watched](float) {
        if (const World* current = watched.get())
            Check(*current);
    });
    Check(world);
}

void GameCompletion::Check(const World& world) {
    const GameManager* manager = GameManager::Instance;
    if (shown_ || !world.IsWorldCompleted() || !manager || !manager->IsLastWorld())
        return;
    GameWindowDirectory* windows = GameWindowDirectory::Instance;
    if (!windows)
        return;
    // Set before the window opens, so a check made during the call returns early; a null window
    // clears it and lets a later check try again.
    shown_ = true;
    engine::Window* window = windows->OpenGameCompletedWindow(secondsPlayed ? secondsPlayed() : 0.0);
    if (!window)
        shown_ = false;
}

}  // namespace game
