#include "game/core/GameResources.h"

namespace game {

GameResources* GameResources::Instance = nullptr;

void GameResources::OnCreate() {
    if (!Instance) Instance = this;
}

void GameResources::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
