// Villagers in world 1: the area-first tree search a villager runs at its check against the map's
// own nearest-tree query, a game frame with the whole population at work against one with none, and
// a stress world of 500 villagers among 20 000 trees.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "game/map/MapManager.h"
#include "game/services/MemoryAnalyticsService.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerHarvestingSystem.h"
#include "game/villagers/VillagersManager.h"

namespace {

// The whole game on an in-memory store, built from the given content and run until its first
// world's map stands.
class MapReadyGame {
public:
    explicit MapReadyGame(content::GameContent content) : content_(std::move(content)) {
        engine_.scene().SetPrefs(prefs_.get());
        content::BuildGameScene(engine_.scene(), content_,
                                {"bench", std::make_unique<game::MemoryAnalyticsService>()});
        while (!game::MapManager::Instance || !game::MapManager::Instance->generationCompleted())
            runner_.RunFrames(1);
    }

    void Frame() { runner_.RunFrames(1); }

protected:
    engine::Scene& scene() { return engine_.scene(); }
    engine::HeadlessRunner& runner() { return runner_; }

private:
    std::unique_ptr<engine::Prefs> prefs_ = engine::Prefs::InMemory();
    content::GameContent content_;
    engine::Engine engine_;
    engine::HeadlessRunner runner_{engine_};
};

// World 1 as shipped.
class Game : public MapReadyGame {
public:
    Game() : MapReadyGame(content::LoadGameContent(HEARTHOLD_CONTENT_DIR)) {}

    void Populate() {
        while (!population().IsMaxVillagers())
            population().SpawnVillager();
    }
    game::VillagersManager& population() const { return *game::VillagersManager::Current(); }
    game::MapManager& map() const { return *game::MapManager::Instance; }
};

void BM_VillagerAreaFirstSearch(benchmark::State& state) {
    Game game;
    game::VillagerHarvestingSystem& harvesting =
        *game.population().Villagers().front()->GetVillagerHarvestingSystem();
    for (auto _ : state) {
        const game::HarvestableObject* found = nullptr;
        for (const game::MapAreaStructure& area : game.map().mapAreas) {
            if ((found = harvesting.GetClosestObjectsAround(area)))
                break;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_VillagerAreaFirstSearch);

// Baseline: the map's nearest tree over every ring.
void BM_MapNearestTree(benchmark::State& state) {
    Game game;
    const engine::Vec3 from = game.population().Villagers().front()->transform().position();
    for (auto _ : state)
        benchmark::DoNotOptimize(game.map().GetClosestHarvestableObject(from));
}
BENCHMARK(BM_MapNearestTree);

void BM_GameFrameFiveVillagersAtWork(benchmark::State& state) {
    Game game;
    game.Populate();
    for (auto _ : state)
        game.Frame();
    state.counters["villagers"] = static_cast<double>(game.population().Villagers().size());
}
BENCHMARK(BM_GameFrameFiveVillagersAtWork)->Unit(benchmark::kMicrosecond);

// Baseline: the same world with its one starting villager.
void BM_GameFrameOneVillager(benchmark::State& state) {
    Game game;
    for (auto _ : state)
        game.Frame();
}
BENCHMARK(BM_GameFrameOneVillager)->Unit(benchmark::kMicrosecond);

// World 1 stretched to 20 000 trees on rings out to 200 m, the first ring 40 m wide so that the fire
// at its first level holds 800 of them, and 500 villagers at work there.
class StressGame : public MapReadyGame {
public:
    static constexpr int kTrees = 20000;
    static constexpr int kVillagers = 500;

    // Without obstacles, villagers walk through standing trees: the same run's baseline for what
    // carving every tree into the ground costs.
    explicit StressGame(bool obstacles = true) : MapReadyGame(StressContent()) {
        if (!obstacles) {
            for (engine::NavObstacle* obstacle : scene().FindAll<engine::NavObstacle>())
                obstacle->SetEnabled(false);
        }
        // Room in the walkable mesh for every tree and villager.
        engine::NavSurface& ground = *engine::NavSurface::Of(scene());
        ground.settings.maxObstacles = 32768;
        ground.settings.maxAgents = 1024;
        ground.Rebuild();

        game::VillagersManager& population = *game::VillagersManager::Current();
        const std::vector<const game::VillagerDataSO*> kinds = population._villagerDataSos;
        population._villagerDataSos.clear();
        for (int i = 0; i < kVillagers; ++i)
            population._villagerDataSos.push_back(kinds[i % kinds.size()]);
        engine::Random random(7);
        while (!population.IsMaxVillagers()) {
            const float angle = random.Range(0.0f, 6.2831853f);
            const float radius = random.Range(5.0f, 35.0f);
            population.SpawnVillager(*population._villagerDataSos[population.VillagerSpawned()],
                                     engine::Vec3(radius * std::sin(angle), 0.0f, radius * std::cos(angle)));
        }
        runner().RunFor(5.0);  // every villager has looked for work and set off
    }

    std::size_t trees() const {
        std::size_t count = 0;
        for (const game::MapAreaStructure& area : game::MapManager::Instance->mapAreas)
            count += area.spawnedTrees.size();
        return count;
    }
    std::size_t villagers() const { return game::VillagersManager::Current()->Villagers().size(); }
    engine::NavSurface& ground() { return *engine::NavSurface::Of(scene()); }

private:
    // World 1 with its rings redrawn out to 200 m and filled with kTrees trees.
    static content::GameContent StressContent() {
        content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
        game::MapDefinition& map = *content.worlds.front().map;
        const game::MapAreaStructure model = map.mapAreas.front();
        map.mapAreas.clear();
        constexpr float kOuter = 200.0f;
        float inner = 0.0f;
        for (float outer = 40.0f; outer <= kOuter; outer += 4.0f) {
            game::MapAreaStructure ring = model;
            ring.activeRadius = outer;
            ring.treeCount =
                static_cast<int>(std::lround(kTrees * (outer * outer - inner * inner) / (kOuter * kOuter)));
            map.mapAreas.push_back(ring);
            inner = outer;
        }
        map.placedHarvestables.clear();  // hand-placed stones stand where the old rings were
        return content;
    }
};

// Argument: 1 with every standing tree an obstacle on the ground, 0 without (the baseline).
void BM_StressFrame500Villagers20000Trees(benchmark::State& state) {
    StressGame game(state.range(0) != 0);
    const std::size_t obstaclesBefore = game.ground().obstacleCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        game.Frame();
        ++frames;
    }
    state.counters["trees"] = static_cast<double>(game.trees());
    state.counters["villagers"] = static_cast<double>(game.villagers());
    state.counters["obstacles"] = static_cast<double>(game.ground().obstacleCount());
    // Felled trees whose obstacles were switched off, per frame.
    state.counters["switches/frame"] = static_cast<double>(obstaclesBefore - game.ground().obstacleCount()) /
                                       static_cast<double>(std::max<std::int64_t>(frames, 1));
}
BENCHMARK(BM_StressFrame500Villagers20000Trees)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The navigation part of the same frame: the crowd step alone.
void BM_StressCrowdStep500Villagers(benchmark::State& state) {
    StressGame game(state.range(0) != 0);
    engine::NavSurface& ground = game.ground();
    for (auto _ : state)
        ground.Step(1.0f / 60.0f);
    state.counters["agents"] = static_cast<double>(ground.agentCount());
}
BENCHMARK(BM_StressCrowdStep500Villagers)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
