#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/GameTypes.h"
#include "game/core/WorldBehaviour.h"

namespace game {

class UpgradeManager;

// The current world's registry of managers: the rest of the game reaches them through
// World::Current->heartholdWorldInstance().
class HeartholdWorldInstance : public WorldBehaviour {
public:
    void WorldAwake(World&) override {}
    void WorldBegin(World&) override {}
    void WorldEnd(World&) override {}

    UpgradeManager* upgradeManager() const { return upgradeManager_.get(); }
    void SetUpgradeManager(UpgradeManager& manager);

    // A harvestable of this world was emptied: its type, and the same type as a number.
    engine::Event<HarvestableObjectTypeEnum, int> OnHarvested;

private:
    engine::Handle<UpgradeManager> upgradeManager_;
};

}  // namespace game
