#pragma once

#include "engine/core/Component.h"
#include "game/core/GameFlowPorts.h"

namespace engine {
class Scene;
}

namespace game {
class GameManager;
}

namespace content {

// Readies a world's managers as the game controller places it: its upgrades, then its buildings.
class WorldManagersSetup : public engine::Component, public game::WorldSetupPort {
public:
    void SetUp(game::World& world) override;
};

// The game controller with what it reaches above its own layer: the save document's progression
// record and the set-up of each world's managers.
game::GameManager& AddGameManager(engine::Scene& scene);

}  // namespace content
