/*
 * Puts the game controller on an object of its own, beside the two components it reaches through
 * its progression and worldSetup pointers. The set-up half finds a world's managers through that
 * world's registry, so whatever is absent there is skipped without an error.
 */
#include "content/GameManagerWiring.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/persistence/SavedProgression.h"
#include "game/progression/UpgradeManager.h"

namespace content {

void WorldManagersSetup::SetUp(game::World& world) {
    game::HeartholdWorldInstance* registry = world.heartholdWorldInstance();
    if (!registry)
        return;
    if (game::UpgradeManager* upgrades = registry->upgradeManager())
        upgrades->Setup();
    if (game::BuildingManager* buildings = registry->buildingManager())
        buildings->Setup();
}

game::GameManager& AddGameManager(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateGameObject("GameManager");
    auto& manager = object.AddComponent<game::GameManager>();
    // Both helpers sit on the controller's own object, and the controller keeps only plain
    // pointers to them.
    manager.progression = &object.AddComponent<game::SavedProgression>();
    manager.worldSetup = &object.AddComponent<WorldManagersSetup>();
    return manager;
}

}  // namespace content
