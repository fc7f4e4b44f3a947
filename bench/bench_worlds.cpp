// The later worlds' costs: generating the map of world 2, then of world 3, when the player arrives,
// and world 3's frame with its whole village at work against world 1's in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/support/BenchGame.h"
#include "game/core/GameManager.h"
#include "game/core/World.h"
#include "game/map/MapManager.h"
#include "game/villagers/VillagersManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// The whole game on an in-memory store, in the world asked for.
class Game : public bench::BenchGame {
public:
    explicit Game(int world) {
        RunFor(1.0);  // past the loading sequence
        for (int step = 0; step < world; ++step)
            generationSeconds_ = NextWorld();
    }

    // Switches to the next world; the seconds spent generating its map: the frames from the first
    // one its map manager is in until every ring stands.
    double NextWorld() {
        const game::MapManager* old = game::MapManager::Instance;
        game::GameManager::Instance->GoToNextWorld();
        while (!game::MapManager::Instance || game::MapManager::Instance == old)
            Frame();
        double seconds = 0.0;
        while (!game::MapManager::Instance->generationCompleted()) {
            const auto start = Clock::now();
            Frame();
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
        return seconds;
    }

    std::size_t villagers() const { return game::VillagersManager::Current()->Villagers().size(); }
    double generationSeconds() const { return generationSeconds_; }

private:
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
        game.Frame();
}
// World 1 is the baseline for world 3.
BENCHMARK(BM_WorldFrameWholeVillage)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
