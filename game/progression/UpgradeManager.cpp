#include "game/progression/UpgradeManager.h"

namespace game {

void UpgradeManager::Setup() {}
int UpgradeManager::CheckUpgradesBuyable() const { return 0; }

}  // namespace game
