// The later worlds' costs: generating the map of world 2, then of world 3, when the player arrives,
// and world 3's frame with its whole village at work against world 1's in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/GameManager.h"
#include "game/core/World.h"
#include "game/map/MapManager.h"
#include "game/services/MemoryAnalyticsService.h"
#include "game/villagers/VillagersManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// The whole game on an in-memory store, in the world asked for.
class Game {
public:
    explicit Game(int world)
        : content_(content::LoadGameContent(HEARTHOLD_CONTENT_DIR)), prefs_(engine::Prefs::InMemory()) {
        engine_.scene().SetPrefs(prefs_.get());
        content::BuildGameScene(engine_.scene(), content_,
                                {"bench", std::make_unique<game::MemoryAnalyticsService>()});
        runner_.RunFor(1.0);  // past the loading sequence
        for (int step = 0; step < world; ++step)
            generationSeconds_ = NextWorld();
    }

    // Switches to the next world; the seconds spent generating its map: the frames from the first
    // one its map manager is in until every ring stands.
    double NextWorld() {
        const game::MapManager* old = game::MapManager::Instance;
        game::GameManager::Instance->GoToNextWorld();
        while (!game::MapManager::Instance || game::MapManager::Instance == old)
            runner_.RunFrames(1);
        double seconds = 0.0;
        while (!game::MapManager::Instance->generationCompleted()) {
            const auto start = Clock::now();
            runner_.RunFrames(1);
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
        return seconds;
    }

    // Mid-game: the fire two levels up, every house's villager out, a minute of work behind.
    void WholeVillageAtWork() {
        game::VillagersManager& population = *game::VillagersManager::Current();
        while (!population.IsMaxVillagers())
            population.SpawnVillager();
        game::BuildingElement& fire = *game::BuildingManager::Current()->GetFirecampBuildingElement();
        for (int level = 0; level < 2; ++level)
            fire.Upgrade();
        runner_.RunFor(60.0);
    }

    std::size_t villagers() const { return game::VillagersManager::Current()->Villagers().size(); }
    double generationSeconds() const { return generationSeconds_; }
    engine::HeadlessRunner& runner() { return runner_; }

private:
    content::GameContent content_;
    std::unique_ptr<engine::Prefs> prefs_;
    engine::Engine engine_;
    engine::HeadlessRunner runner_{engine_};
    double generationSeconds_ = 0.0;
};

void BM_GenerateWorldOnArrival(benchmark::State& state) {
    const int world = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Game game(world);
        state.SetIterationTime(world > 0 ? game.generationSeconds() : 0.0);
    }
}
// World 2 then 3 (world 1's own is BM_GenerateWorld1FromLevel0).
BENCHMARK(BM_GenerateWorldOnArrival)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_WorldFrameWholeVillage(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    game.WholeVillageAtWork();
    state.counters["villagers"] = static_cast<double>(game.villagers());
    for (auto _ : state)
        game.runner().RunFrames(1);
}
// World 1 is the baseline for world 3.
BENCHMARK(BM_WorldFrameWholeVillage)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
