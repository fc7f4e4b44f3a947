// One headless frame of the game as it runs: the world loaded, the emitter writing its record,
// the store committing, against the same frame on the in-memory store; and the frame of world 1
// mid-game, its whole village at work: every tick, physics, navigation, tweens and the commit;
// and world 1's frame with the fire's board showing its builder's tape and twenty banknotes always on
// their way to the money counter.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/Effects.h"
#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/services/MemoryAnalyticsService.h"
#include "game/villagers/VillagersManager.h"

namespace {

void RunGameFrames(benchmark::State& state, engine::Prefs& prefs, bool wholeVillage = false,
                   bool effects = false) {
    content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
    engine::Engine engine;
    engine.scene().SetPrefs(&prefs);
    content::BuildGameScene(engine.scene(), content,
                            {"bench", std::make_unique<game::MemoryAnalyticsService>()});
    engine::HeadlessRunner runner(engine);
    runner.RunFor(1.0);  // past the loading sequence
    if (wholeVillage) {
        // Mid-game: the fire two levels up, every house's villager out, a minute of work behind.
        game::VillagersManager& population = *game::VillagersManager::Current();
        while (!population.IsMaxVillagers())
            population.SpawnVillager();
        game::BuildingElement& fire = *game::BuildingManager::Current()->GetFirecampBuildingElement();
        for (int level = 0; level < 2; ++level)
            fire.Upgrade();
        runner.RunFor(60.0);
        state.counters["villagers"] = static_cast<double>(population.Villagers().size());
    }
    if (!effects) {
        for (auto _ : state)
            runner.RunFrames(1);
        return;
    }
    bench::ShowConstructionTape();
    for (auto _ : state) {
        bench::KeepNotesFlying();
        runner.RunFrames(1);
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
