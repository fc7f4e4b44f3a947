#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/WorldBehaviour.h"
#include "game/map/MapPorts.h"

namespace game {

class Villager;
struct VillagerDataSO;

// A place on the map where a frozen villager waits in a block of ice.
class VillagerSpawnPoint : public WorldBehaviour, public SnowStatusPort {
public:
    static constexpr double kMeltDelay = 0.4;
    static constexpr double kMeltSeconds = 0.5;

    void WorldAwake(World&) override {}
    void WorldBegin(World&) override {}
    void WorldEnd(World&) override {}
    // The map's snow refresh reaches spawn points too; the ice follows the villager, not the fire.
    void UpdateStatus() override {}

    const VillagerDataSO* myVillagerData = nullptr;
    engine::Handle<engine::GameObject> iceCubeGameobject;
    engine::Handle<Villager> villager;

    // `onInit`: shows the ice exactly when frozen. Later, freeing the villager melts it away.
    void UpdateVisual(bool freeze, bool onInit);
};

}  // namespace game
