/*
 * Turns loaded content into a game scene in two stages. The game-wide objects are created at once,
 * while each world is only wrapped in a template and handed to the game's resources. When a
 * template is instantiated, it builds the world under its root and links the parts to each other
 * through the world's registry, and to the shared screens and camera through their Instance
 * pointers.
 */
#include "content/GameSceneBuilder.h"

#include "content/BuildingSceneBuilder.h"
#include "content/CameraSceneBuilder.h"
#include "content/DeckSceneBuilder.h"
#include "content/DeveloperMenuBuilder.h"
#include "content/FeedbackSceneBuilder.h"
#include "content/FireplaceContent.h"
#include "content/FlowSceneBuilder.h"
#include "content/GameContent.h"
#include "content/GameManagerWiring.h"
#include "content/HudSceneBuilder.h"
#include "content/MapSceneBuilder.h"
#include "content/OnboardingSceneBuilder.h"
#include "content/PickUpContent.h"
#include "content/ProgressionSceneBuilder.h"
#include "content/VillagerContent.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Rumble.h"
#include "engine/core/Scene.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/VibrationFeedback.h"
#include "game/buildings/BuildingManager.h"
#include "game/camera/FocusCameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/MoneyManager.h"
#include "game/map/MapManager.h"
#include "game/map/ToolsManager.h"
#include "game/onboarding/UpgradeOnboarding.h"
#include "game/persistence/PlayerSettings.h"
#include "game/persistence/SaveManager.h"
#include "game/progression/UIUpgradeCraftTab.h"
#include "game/progression/UpgradeCanvas.h"
#include "game/progression/UpgradeManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/StudioAnalytics.h"
#include "game/ui/PlayerNotices.h"

namespace content {
namespace {

engine::Template WorldTemplate(const WorldContent& world) {
    // The world is captured by value, so the template keeps its own copy of the description; index
    // 2 gives the name "World_2". The copied upgrade list still holds pointers into the loaded
    // content, which therefore has to outlive the template.
    return engine::Template("World_" + std::to_string(world.index), [world](engine::GameObject& root) {
        root.AddComponent<game::World>(world.index, world.name);
        root.AddComponent<WorldPaletteHolder>(world.look);
        auto& registry = root.AddComponent<game::HeartholdWorldInstance>();
        engine::GameObject& managers = root.scene().CreateGameObject("UpgradeManager", &root.transform());
        auto& upgrades = managers.AddComponent<game::UpgradeManager>(world.upgrades);
        // Instance pointers are read when the template runs, not when it is made, so the screens
        // must exist by then for the world to be linked to them.
        upgrades.panel = game::UpgradeCanvas::Instance;
        upgrades.onboarding = game::UpgradeOnboarding::Instance;
        registry.SetUpgradeManager(upgrades);
        BuildWorldBuildings(root, registry, world.buildings);
        // Stays null for a world without a map. The fire, villager and feedback builders below
        // receive that null, while the ground is built only when there is a map.
        game::MapManager* map = world.map ? &BuildMap(root, *world.map) : nullptr;
        if (world.fireplace)
            BuildFireplace(registry, map, *world.fireplace);
        BuildWorldVillagers(root, registry, world.villagers, map);
        BuildWorldPickUps(root, registry, world.pickUps);
        if (map) {
            // Read after the pick-ups builder has been given the registry, so a tools manager
            // registered there is seen.
            map->tools = registry.toolsManager();
            BuildWorldGround(root, *map);
        }
        ConnectWorldFeedback(root, map);
        if (game::BuildingManager* buildings = registry.buildingManager()) {
            buildings->ports.mapAreas = map;
            buildings->ports.craftTab = game::UIUpgradeCraftTab::Instance;
        }
        // Without a camera manager both links are left as they were; with one, the map and the
        // buildings are linked independently, since a world may have either alone.
        if (game::FocusCameraManager* focus = game::FocusCameraManager::Instance) {
            if (map)
                map->focusCamera = focus;
            if (game::BuildingManager* buildings = registry.buildingManager())
                buildings->ports.cameraFocus = focus;
        }
    });
}

}  // namespace

// Takes the services by value because their owning pointers are moved into the components one by
// one; none may be used again after its hand-over.
void BuildGameScene(engine::Scene& scene, GameContent& content, GameServices services) {
    scene.CreateGameObject("PlayerNotices").AddComponent<game::PlayerNotices>();
    // Given the keys of every progress record up front, collected from the content before any
    // world is built.
    scene.CreateGameObject("SaveManager")
        .AddComponent<game::SaveManager>(services.appVersion, content.ProgressRecordKeys());
    scene.CreateGameObject("PlayerSettings").AddComponent<game::PlayerSettings>();
    scene.CreateGameObject("StudioAnalytics")
        .AddComponent<game::StudioAnalytics>(std::move(services.analytics), content.analyticsSendEvent);

    scene.CreateGameObject("AdsManager").AddComponent<game::AdsManager>(std::move(services.ads));

    // The templates keep the order of the content's world list, so a template's position here
    // matches its world's position there.
    std::vector<engine::Template> worlds;
    for (const WorldContent& world : content.worlds)
        worlds.push_back(WorldTemplate(world));
    scene.CreateGameObject("GameResources").AddComponent<game::GameResources>(std::move(worlds));

    // Created before the controller, which needs its transform as the parent for worlds; the
    // camera and deck builders then need the controller.
    engine::GameObject& worldParent = scene.CreateGameObject("Worlds");
    game::GameManager& manager = AddGameManager(scene);
    manager.SetWorldParent(worldParent.transform());
    BuildCamera(scene, manager);
    BuildFeedback(scene);

    scene.CreateGameObject("MoneyManager").AddComponent<game::MoneyManager>(*content.money);
    BuildHud(scene, content);
    BuildDeck(scene, manager);
    // Looked up by name, so the HUD must already be built under exactly "Hud". If it is not found,
    // the progression and onboarding screens are left out and the rest of the scene is still
    // built.
    if (engine::GameObject* hud = scene.FindByName("Hud")) {
        BuildProgression(scene, *hud, content);
        BuildOnboarding(scene, *hud, content);
    }
    BuildFlow(scene);
    BuildDeveloperMenu(scene);

    engine::GameObject& feedback = scene.CreateGameObject("SoundAndVibration");
    feedback.AddComponent<game::SoundEffects>(content.sounds, std::move(services.audio));
    feedback.AddComponent<game::VibrationFeedback>(std::move(services.rumble));
}

}  // namespace content
