// World 1 played from a fresh game by the autoplay player at the default step of 1/60 s, once: the
// wall time it takes against the simulated time it covers. On the file store and analytics file the
// game itself uses, and on the in-memory store to show what the disk costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/AutoplayPlayer.h"
#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/services/FileAnalyticsService.h"
#include "game/services/MemoryAnalyticsService.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kGiveUpAfter = 3.0 * 3600.0;  ///< simulated seconds; a stall must not hang the bench

// Bytes this process has handed to write(2) so far (the "wchar" of /proc/self/io): what a phone's
// flash would be asked to take, whatever the page cache later makes of it.
std::uint64_t BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "wchar:")
            return value;
    }
    return 0;
}

using MakeAnalytics = std::function<std::unique_ptr<game::AnalyticsService>(const engine::Clock&)>;

void Autoplay(benchmark::State& state, engine::Prefs& prefs, const MakeAnalytics& analytics) {
    content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
    engine::Engine engine;
    engine.scene().SetPrefs(&prefs);
    content::BuildGameScene(engine.scene(), content, {"bench", analytics(engine.clock())});
    auto& player = engine.scene().CreateGameObject("Autoplay").AddComponent<app::AutoplayPlayer>();
    engine::HeadlessRunner runner(engine, kStep);

    const std::uint64_t writtenBefore = BytesWritten();
    const auto start = std::chrono::steady_clock::now();
    // The player moves on to the next world at once; the run ends with the first world's completion.
    while (!player.worldCompleted() && engine.clock().unscaledTime() < kGiveUpAfter)
        runner.RunFrames(1);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double simulated = engine.clock().unscaledTime();
    // Per second of play: the store and the analytics log together.
    state.counters["written_kB_per_played_s"] =
        static_cast<double>(BytesWritten() - writtenBefore) / 1024.0 / simulated;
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
