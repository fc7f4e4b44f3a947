// World 1 played from a fresh game by the autoplay player at the default step of 1/60 s, once: the
// wall time it takes against the simulated time it covers. On the file store and analytics file the
// game itself uses, and on the in-memory store to show what the disk costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AutoplayPlayer.h"
#include "bench/support/BenchGame.h"
#include "engine/platform/ProcessIo.h"
#include "engine/prefs/Prefs.h"
#include "game/services/FileAnalyticsService.h"
#include "game/services/MemoryAnalyticsService.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kGiveUpAfter = 3.0 * 3600.0;  ///< simulated seconds; a stall must not hang the bench

void Autoplay(benchmark::State& state, engine::Prefs& prefs, const bench::MakeAnalytics& analytics) {
    bench::BenchGame game(bench::GameSetup().On(prefs).WithAnalytics(analytics).Stepping(kStep));
    auto& player = game.scene().CreateGameObject("Autoplay").AddComponent<app::AutoplayPlayer>();

    const std::uint64_t writtenBefore = engine::BytesWrittenSoFar();
    const auto start = std::chrono::steady_clock::now();
    // The player moves on to the next world at once; the run ends with the first world's completion.
    while (!player.worldCompleted() && game.engine().clock().unscaledTime() < kGiveUpAfter)
        game.Frame();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double simulated = game.engine().clock().unscaledTime();
    // Per second of play: the store and the analytics log together.
    state.counters["written_kB_per_played_s"] =
        static_cast<double>(engine::BytesWrittenSoFar() - writtenBefore) / 1024.0 / simulated;
    state.SetIterationTime(wall);
    state.counters["simulated_s"] = simulated;
    state.counters["times_real_time"] = simulated / wall;
    state.counters["complete"] = player.worldCompleted() ? 1.0 : 0.0;
}

void BM_AutoplayWorldOneFileStore(benchmark::State& state) {
    for (auto _ : state) {
        const auto dir = std::filesystem::temp_directory_path() / "hearthold-bench-autoplay";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            auto store = engine::Prefs::OpenFile(dir / "prefs.sqlite3");
            Autoplay(state, *store.prefs, [&dir](const engine::Clock& clock) {
                return std::make_unique<game::FileAnalyticsService>(dir, clock);
            });
        }
        std::filesystem::remove_all(dir);
    }
}
BENCHMARK(BM_AutoplayWorldOneFileStore)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_AutoplayWorldOneMemoryStore(benchmark::State& state) {
    for (auto _ : state) {
        auto prefs = engine::Prefs::InMemory();
        Autoplay(state, *prefs,
                 [](const engine::Clock&) { return std::make_unique<game::MemoryAnalyticsService>(); });
    }
}
BENCHMARK(BM_AutoplayWorldOneMemoryStore)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
