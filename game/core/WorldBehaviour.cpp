/*
 * Forwards the game manager's world events to the component's virtual methods and keeps the
 * subscription tokens for leaving.
 */
#include "game/core/WorldBehaviour.h"

#include "game/core/GameManager.h"

namespace game {

void WorldBehaviour::OnCreate() {
    GameManager* manager = GameManager::Instance;
    // Without a manager at this point the component joins nothing, and it does not try again
    // later.
    if (!manager)
        return;
    awakeToken_ = manager->WorldAwakeBegin.Subscribe([this](World& world) { WorldAwake(world); });
    beginToken_ = manager->WorldBegin.Subscribe([this](World& world) { WorldBegin(world); });
    endToken_ = manager->WorldEnd.Subscribe([this](World& world) { WorldEnd(world); });
}

void WorldBehaviour::OnDisable() {
    Leave();
}
void WorldBehaviour::OnDestroy() {
    Leave();
}

void WorldBehaviour::Leave() {
    GameManager* manager = GameManager::Instance;
    if (!manager)
        return;
    manager->WorldAwakeBegin.Unsubscribe(awakeToken_);
    manager->WorldBegin.Unsubscribe(beginToken_);
    manager->WorldEnd.Unsubscribe(endToken_);
    // OnDestroy can follow OnDisable, so the used tokens are not kept for the second Leave().
    awakeToken_ = beginToken_ = endToken_ = 0;
}

}  // namespace game
