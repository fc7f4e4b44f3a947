// One headless frame of the game as it runs: the world loaded, the emitter writing its record,
// the store committing, against the same frame on the in-memory store; and the frame of world 1
// mid-game, its whole village at work: every tick, physics, navigation, tweens and the commit;
// and world 1's frame with the fire's board showing its builder's tape and twenty banknotes always on
// their way to the money counter.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/BenchGame.h"
#include "bench/support/Effects.h"
#include "engine/prefs/Prefs.h"
#include "game/villagers/VillagersManager.h"

namespace {

void RunGameFrames(benchmark::State& state, engine::Prefs& prefs, bool wholeVillage = false,
                   bool effects = false) {
    bench::BenchGame game(bench::GameSetup().On(prefs));
    game.RunFor(1.0);  // past the loading sequence
    if (wholeVillage) {
        game.WholeVillageAtWork();
        state.counters["villagers"] =
            static_cast<double>(game::VillagersManager::Current()->Villagers().size());
    }
    if (!effects) {
        for (auto _ : state)
            game.Frame();
        return;
    }
    bench::ShowConstructionTape();
    for (auto _ : state) {
        bench::KeepNotesFlying();
        game.Frame();
    }
}

void BM_GameFrameWithFileStore(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "hearthold-bench-frame";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        auto store = engine::Prefs::OpenFile(dir / "prefs.sqlite3");
        RunGameFrames(state, *store.prefs);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameFrameWithFileStore)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWithMemoryStore(benchmark::State& state) {
    auto prefs = engine::Prefs::InMemory();
    RunGameFrames(state, *prefs);
}
BENCHMARK(BM_GameFrameWithMemoryStore)->Unit(benchmark::kMicrosecond);

void BM_GameFrameMidGameWholeVillageWithFileStore(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "hearthold-bench-frame-village";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        auto store = engine::Prefs::OpenFile(dir / "prefs.sqlite3");
        RunGameFrames(state, *store.prefs, true);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameFrameMidGameWholeVillageWithFileStore)->Unit(benchmark::kMicrosecond);

}  // namespace

void BM_GameFrameWithEffects(benchmark::State& state) {
    auto prefs = engine::Prefs::InMemory();
    RunGameFrames(state, *prefs, false, true);
}
BENCHMARK(BM_GameFrameWithEffects)->Unit(benchmark::kMicrosecond);
