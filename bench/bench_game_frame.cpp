// One headless frame of the game as it runs: the world loaded, the emitter writing its record,
// the store committing, against the same frame on the in-memory store.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/services/MemoryAnalyticsService.h"

namespace {

void RunGameFrames(benchmark::State& state, engine::Prefs& prefs) {
    content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
    engine::Engine engine;
    engine.scene().SetPrefs(&prefs);
    content::BuildGameScene(engine.scene(), content, {"bench", std::make_unique<game::MemoryAnalyticsService>()});
    engine::HeadlessRunner runner(engine);
    runner.RunFor(1.0);  // past the loading sequence
    for (auto _ : state) runner.RunFrames(1);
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

}  // namespace
