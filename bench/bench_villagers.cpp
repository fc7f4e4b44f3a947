// Villagers in world 1: the area-first tree search a villager runs at its check against the map's
// own nearest-tree query, and a game frame with the whole population at work against one with none.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/map/MapManager.h"
#include "game/services/MemoryAnalyticsService.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerHarvestingSystem.h"
#include "game/villagers/VillagersManager.h"

namespace {

// The whole game on an in-memory store, run until world 1's map stands.
class Game {
public:
    Game() : content_(content::LoadGameContent(HEARTHOLD_CONTENT_DIR)) {
        engine_.scene().SetPrefs(prefs_.get());
        content::BuildGameScene(engine_.scene(), content_,
                                {"bench", std::make_unique<game::MemoryAnalyticsService>()});
        while (!game::MapManager::Instance || !game::MapManager::Instance->generationCompleted())
            runner_.RunFrames(1);
    }

    void Populate() {
        while (!population().IsMaxVillagers())
            population().SpawnVillager();
    }
    void Frame() { runner_.RunFrames(1); }
    game::VillagersManager& population() const { return *game::VillagersManager::Current(); }
    game::MapManager& map() const { return *game::MapManager::Instance; }

private:
    std::unique_ptr<engine::Prefs> prefs_ = engine::Prefs::InMemory();
    content::GameContent content_;
    engine::Engine engine_;
    engine::HeadlessRunner runner_{engine_};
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

}  // namespace
