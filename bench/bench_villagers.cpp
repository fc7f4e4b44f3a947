// Villagers in world 1: the area-first tree search a villager runs at its check against the map's
// own nearest-tree query, a game frame with the whole population at work against one with none;
// stress worlds of 500 and 2 000 villagers among 20 000 trees and of 50 among 80 000, each beside
// a baseline of the same map; the crowd step alone; the memory of the 80 000-tree world and the
// time it takes to tear down.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "bench/support/BenchGame.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/random/Random.h"
#include "game/map/MapManager.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerHarvestingSystem.h"
#include "game/villagers/VillagersManager.h"

namespace {

// The whole game, built from the given content and run until its first world's map stands.
class MapReadyGame : public bench::BenchGame {
public:
    explicit MapReadyGame(content::GameContent content)
        : BenchGame(bench::GameSetup().From(std::move(content))) {
        RunUntilTheMapStands();
    }
};

// World 1 as shipped.
class Game : public MapReadyGame {
public:
    Game() : MapReadyGame(content::LoadGameContent(HEARTHOLD_CONTENT_DIR)) {}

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
    game.BringTheWholeVillage();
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

// World 1 stretched to `trees` trees on rings out to a radius that keeps 20 000 trees' spacing at
// 200 m, the first ring 40 m wide so that the fire at its first level holds as many trees as its
// placement tries put there (random distances from the centre crowd its middle), and `villagers`
// villagers at work there. Without obstacles, villagers walk through
// standing trees: the same run's baseline for what carving every tree into the ground costs.
constexpr float kFirstRingRadius = 40.0f;
constexpr int kFirstRingTrees = 480;
constexpr float kMostTreesInARing = 800.0f;

class StressGame : public MapReadyGame {
public:
    StressGame(int trees, int villagers, bool obstacles = true) : MapReadyGame(StressContent(trees)) {
        if (!obstacles) {
            for (engine::NavObstacle* obstacle : scene().FindAll<engine::NavObstacle>())
                obstacle->SetEnabled(false);
        }
        // Room in the walkable mesh for every tree and villager.
        engine::NavSurface& ground = *engine::NavSurface::Of(scene());
        ground.settings.maxObstacles = std::max(32768, trees + 4096);
        ground.settings.maxAgents = std::max(1024, villagers + 24);
        ground.Rebuild();

        game::VillagersManager& population = *game::VillagersManager::Current();
        const std::vector<const game::VillagerDataSO*> kinds = population._villagerDataSos;
        population._villagerDataSos.clear();
        for (int i = 0; i < villagers; ++i)
            population._villagerDataSos.push_back(kinds[static_cast<std::size_t>(i) % kinds.size()]);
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
    static content::GameContent StressContent(int trees) {
        content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
        game::MapDefinition& map = *content.worlds.front().map;
        const game::MapAreaStructure model = map.mapAreas.front();
        map.mapAreas.clear();
        const float outerMost = 200.0f * std::sqrt(static_cast<float>(trees) / 20000.0f);
        game::MapAreaStructure centre = model;
        centre.activeRadius = kFirstRingRadius;
        centre.treeCount = kFirstRingTrees;
        map.mapAreas.push_back(centre);
        // The others share the rest by area. A ring gets a bounded number of placement tries, so
        // none may ask for more trees than they place: wider worlds get more, narrower rings.
        const int rest = trees - kFirstRingTrees;
        const float span = outerMost * outerMost - kFirstRingRadius * kFirstRingRadius;
        const auto share = [&](float inner, float outer) {
            return static_cast<float>(rest) * (outer * outer - inner * inner) / span;
        };
        int rings = 40;
        while (share(outerMost - (outerMost - kFirstRingRadius) / static_cast<float>(rings), outerMost) >
               kMostTreesInARing)
            ++rings;
        const float step = (outerMost - kFirstRingRadius) / static_cast<float>(rings);
        int given = 0;
        for (int k = 1; k <= rings; ++k) {
            game::MapAreaStructure ring = model;
            ring.activeRadius = kFirstRingRadius + step * static_cast<float>(k);
            const int upTo =
                k == rings ? rest : static_cast<int>(std::lround(share(kFirstRingRadius, ring.activeRadius)));
            ring.treeCount = upTo - given;
            given = upTo;
            map.mapAreas.push_back(ring);
        }
        // Hand-placed stones and clearings belong to where the old rings were.
        map.placedHarvestables.clear();
        map.treeClearings.clear();
        return content;
    }
};

void Report(benchmark::State& state, StressGame& game) {
    state.counters["trees"] = static_cast<double>(game.trees());
    state.counters["villagers"] = static_cast<double>(game.villagers());
    state.counters["obstacles"] = static_cast<double>(game.ground().obstacleCount());
}

// The frames are measured over a fixed stretch of play, so that every run sees the village at
// the same point of its work.
constexpr int kStressFrames = 300;

// Argument: 1 with every standing tree an obstacle on the ground, 0 without (the baseline).
void StressFrames(benchmark::State& state, int trees, int villagers) {
    StressGame game(trees, villagers, state.range(0) != 0);
    const std::size_t obstaclesBefore = game.ground().obstacleCount();
    for (auto _ : state)
        game.Frame();
    Report(state, game);
    // Felled trees whose obstacles were switched off, per frame.
    state.counters["switches/frame"] = static_cast<double>(obstaclesBefore - game.ground().obstacleCount()) /
                                       static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

void BM_StressFrame500Villagers20000Trees(benchmark::State& state) {
    StressFrames(state, 20000, 500);
}
BENCHMARK(BM_StressFrame500Villagers20000Trees)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kStressFrames);

void BM_StressFrame2000Villagers20000Trees(benchmark::State& state) {
    StressFrames(state, 20000, 2000);
}
BENCHMARK(BM_StressFrame2000Villagers20000Trees)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kStressFrames);

// Baseline of the two above: the same map with the starting villager alone.
void BM_StressFrame1Villager20000Trees(benchmark::State& state) {
    StressFrames(state, 20000, 1);
}
BENCHMARK(BM_StressFrame1Villager20000Trees)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kStressFrames);

void BM_StressFrame50Villagers80000Trees(benchmark::State& state) {
    StressFrames(state, 80000, 50);
}
BENCHMARK(BM_StressFrame50Villagers80000Trees)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kStressFrames);

// Baseline: 50 villagers on the 20 000-tree map; a frame that does not grow with the trees
// matches it.
void BM_StressFrame50Villagers20000Trees(benchmark::State& state) {
    StressFrames(state, 20000, 50);
}
BENCHMARK(BM_StressFrame50Villagers20000Trees)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kStressFrames);

// The navigation part of the frame: the crowd step alone, at 500 and 2000 villagers, so that
// its growth with the population can be read off.
void BM_StressCrowdStep(benchmark::State& state) {
    StressGame game(20000, static_cast<int>(state.range(0)));
    engine::NavSurface& ground = game.ground();
    for (auto _ : state)
        ground.Step(1.0f / 60.0f);
    state.counters["agents"] = static_cast<double>(ground.agentCount());
}
BENCHMARK(BM_StressCrowdStep)
    ->Arg(50)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kStressFrames);

// Resident memory of the process now, in bytes.
double ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The 80 000-tree world with 50 villagers: what it holds once standing (`world_MB`, `per_tree_B`)
// and the process's peak (`peak_rss_MB`, meaningful when this benchmark runs alone:
// --benchmark_filter=BigWorld80000TreesMemory).
void BM_BigWorld80000TreesMemory(benchmark::State& state) {
    for (auto _ : state) {
        const double before = ResidentBytes();
        auto game = std::make_unique<StressGame>(80000, 50);
        const double after = ResidentBytes();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["world_MB"] = (after - before) / 1e6;
        state.counters["per_tree_B"] = (after - before) / static_cast<double>(game->trees());
        state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
        Report(state, *game);
        state.PauseTiming();  // the teardown is the next benchmark's
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BigWorld80000TreesMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Tearing the 80 000-tree world down: every object and component destroyed, every subscription
// left, the store and the engine gone.
void BM_BigWorld80000TreesTeardown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<StressGame>(80000, 50);
        state.ResumeTiming();
        game.reset();
    }
}
BENCHMARK(BM_BigWorld80000TreesTeardown)->Unit(benchmark::kMillisecond)->Iterations(2);

// Baseline of the teardown: the 20 000-tree world.
void BM_BigWorld20000TreesTeardown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<StressGame>(20000, 50);
        state.ResumeTiming();
        game.reset();
    }
}
BENCHMARK(BM_BigWorld20000TreesTeardown)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
