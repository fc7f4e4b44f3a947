#include "content/GameSceneBuilder.h"

#include "content/GameContent.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/persistence/SaveManager.h"
#include "game/progression/UpgradeManager.h"

namespace content {
namespace {

engine::Template WorldTemplate(const WorldContent& world) {
    return engine::Template("World_" + std::to_string(world.index), [world](engine::GameObject& root) {
        root.AddComponent<game::World>(world.index, world.name);
        auto& registry = root.AddComponent<game::HeartholdWorldInstance>();
        engine::Scene& scene = root.scene();
        auto& upgrades = scene.CreateGameObject("UpgradeManager", &root.transform()).AddComponent<game::UpgradeManager>();
        registry.SetUpgradeManager(upgrades);
    });
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const GameContent& content, const GameServices& services) {
    scene.CreateGameObject("SaveManager").AddComponent<game::SaveManager>(services.appVersion);

    std::vector<engine::Template> worlds;
    for (const WorldContent& world : content.worlds) worlds.push_back(WorldTemplate(world));
    scene.CreateGameObject("GameResources").AddComponent<game::GameResources>(std::move(worlds));

    engine::GameObject& worldParent = scene.CreateGameObject("Worlds");
    auto& manager = scene.CreateGameObject("GameManager").AddComponent<game::GameManager>();
    manager.SetWorldParent(worldParent.transform());
}

}  // namespace content
