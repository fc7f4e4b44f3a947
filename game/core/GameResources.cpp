/*
 * Claims the shared world-list instance on creation and releases it on destruction.
 */
#include "game/core/GameResources.h"

namespace game {

void GameResources::OnCreate() {
    ClaimInstance();
}

void GameResources::OnDestroy() {
    ReleaseInstance();
}

}  // namespace game
