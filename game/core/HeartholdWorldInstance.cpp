#include "game/core/HeartholdWorldInstance.h"

#include "game/progression/UpgradeManager.h"

namespace game {

void HeartholdWorldInstance::SetUpgradeManager(UpgradeManager& manager) {
    upgradeManager_ = engine::Handle<UpgradeManager>(manager);
}

}  // namespace game
