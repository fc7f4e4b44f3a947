#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/map/MapManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/MemoryAnalyticsService.h"
#include "game/villagers/VillagersManager.h"

namespace bench {

using MakeAnalytics = std::function<std::unique_ptr<game::AnalyticsService>(const engine::Clock&)>;

// How a benchmark's game is made; each setter says what differs from the game as it ships, on a
// setup made for the one game: GameSetup().On(store).OnScreen(size).
struct GameSetup {
    content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
    engine::Prefs* prefs = nullptr;      ///< none: an in-memory store of the game's own
    std::optional<engine::Vec2> screen;  ///< pixels; none: the input's own default
    MakeAnalytics analytics;             ///< none: kept in memory
    double deltaTime = 1.0 / 60.0;       ///< seconds a frame [> 0]

    GameSetup&& From(content::GameContent reshaped) && {
        content = std::move(reshaped);
        return std::move(*this);
    }
    GameSetup&& On(engine::Prefs& store) && {
        prefs = &store;
        return std::move(*this);
    }
    GameSetup&& OnScreen(engine::Vec2 pixels) && {
        screen = pixels;
        return std::move(*this);
    }
    GameSetup&& WithAnalytics(MakeAnalytics make) && {
        analytics = std::move(make);
        return std::move(*this);
    }
    GameSetup&& Stepping(double seconds) && {
        deltaTime = seconds;
        return std::move(*this);
    }
};

// The whole game without a window, as the benchmarks run it, made as its setup says.
class BenchGame {
public:
    explicit BenchGame(GameSetup setup = GameSetup())
        : content_(std::move(setup.content)), runner_(engine_, setup.deltaTime), screen_(setup.screen) {
        engine::Scene& scene = engine_.scene();
        if (!setup.prefs)
            ownPrefs_ = engine::Prefs::InMemory();
        scene.SetPrefs(setup.prefs ? setup.prefs : ownPrefs_.get());
        if (screen_)
            scene.input().SetBackend(std::make_unique<engine::ScriptedInput>(*screen_));
        std::unique_ptr<game::AnalyticsService> analytics =
            setup.analytics ? setup.analytics(engine_.clock())
                            : std::make_unique<game::MemoryAnalyticsService>();
        content::BuildGameScene(scene, content_, {"bench", std::move(analytics)});
    }

    void Frame() { runner_.RunFrames(1); }
    void RunFor(double seconds) { runner_.RunFor(seconds); }
    // Until the first world's map stands, every ring generated.
    void RunUntilTheMapStands() {
        while (!game::MapManager::Instance || !game::MapManager::Instance->generationCompleted())
            runner_.RunFrames(1);
    }
    // The camera sees what the screen shows, as a window fits it to its drawable.
    void FitCameraToTheScreen() {
        if (engine::Camera* camera = engine_.scene().mainCamera(); camera && screen_)
            camera->viewport = *screen_;
    }
    // Every house of the world has brought its villager.
    void BringTheWholeVillage() {
        game::VillagersManager& population = *game::VillagersManager::Current();
        while (!population.IsMaxVillagers())
            population.SpawnVillager();
    }
    // Mid-game: the fire two levels up, every house's villager out, a minute of work behind.
    void WholeVillageAtWork() {
        BringTheWholeVillage();
        game::BuildingElement& fire = *game::BuildingManager::Current()->GetFirecampBuildingElement();
        for (int level = 0; level < 2; ++level)
            fire.Upgrade();
        runner_.RunFor(60.0);
    }

    engine::Engine& engine() { return engine_; }
    engine::Scene& scene() { return engine_.scene(); }
    engine::HeadlessRunner& runner() { return runner_; }
    content::GameContent& content() { return content_; }

private:
    content::GameContent content_;
    std::unique_ptr<engine::Prefs> ownPrefs_;
    engine::Engine engine_;
    engine::HeadlessRunner runner_;
    std::optional<engine::Vec2> screen_;
};

}  // namespace bench
