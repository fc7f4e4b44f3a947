// The analytics emitter's share of a frame: it counts the frame rate and play time and stores the
// tracked record in every frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/services/StudioAnalytics.h"
#include "game/services/TrackedDatas.h"

namespace {

// Four fields get fixed values and the rest keep their defaults, so both writers below format the
// same record.
game::TrackedDatas SomeRecord() {
    game::TrackedDatas datas;
    datas.timePlayed = 4567.016667;
    datas.timeSessionPlayed = 321.45;
    datas.lastDateConnection.longTimeTicks = 639012345678901234;
    datas.totalDailySession = 3;
    return datas;
}

void BM_TrackedRecordWriter(benchmark::State& state) {
    game::TrackedDatas datas = SomeRecord();
    // One writer serves the whole run, so whatever it sets up on construction is not charged to
    // the iterations.
    game::TrackedDatasWriter writer;
    for (auto _ : state) {
        // The time moves on by a sixtieth of a second per pass, so each write formats a new number
        // rather than repeating the last text.
        datas.timePlayed += 1.0 / 60.0;
        benchmark::DoNotOptimize(writer.Write(datas).data());
    }
}
BENCHMARK(BM_TrackedRecordWriter);

// Baseline: the same record through a generic JSON tree.
void BM_TrackedRecordNlohmannDump(benchmark::State& state) {
    game::TrackedDatas datas = SomeRecord();
    for (auto _ : state) {
        datas.timePlayed += 1.0 / 60.0;
        // The tree is built inside the loop, so the timing covers its allocations as well as the
        // dump. The ordered variant keeps the keys in the order written here, where plain
        // nlohmann::json would sort them.
        const nlohmann::ordered_json json{
            {"timePlayed", datas.timePlayed},
            {"timeSessionPlayed", datas.timeSessionPlayed},
            {"lastDateConnection", {{"longTimeTicks", datas.lastDateConnection.longTimeTicks}}},
            {"totalDailySession", datas.totalDailySession},
            {"li_StratProgression", nlohmann::ordered_json::array()},
            {"playerDatas",
             {{"nbrOfDeaths", datas.playerDatas.nbrOfDeaths},
              {"lastTimeOfDeath", datas.playerDatas.lastTimeOfDeath}}}};
        benchmark::DoNotOptimize(json.dump());
    }
}
BENCHMARK(BM_TrackedRecordNlohmannDump);

// The scene is handed a bare pointer to the store, so the caller must keep `prefs` alive until
// this returns and the local engine is gone.
void RunFrames(benchmark::State& state, engine::Prefs& prefs, bool withAnalytics) {
    engine::Engine engine;
    engine.scene().SetPrefs(&prefs);
    if (withAnalytics)
        engine.scene().CreateGameObject("analytics").AddComponent<game::StudioAnalytics>(nullptr);
    for (auto _ : state)
        engine.Frame(16'667);
}

// The cost of a frame with no component in the scene; subtract it from the two analytics figures
// to get the emitter's share.
void BM_FrameEmptyInMemory(benchmark::State& state) {
    const auto prefs = engine::Prefs::InMemory();
    RunFrames(state, *prefs, false);
}
BENCHMARK(BM_FrameEmptyInMemory);

void BM_FrameWithAnalyticsInMemory(benchmark::State& state) {
    const auto prefs = engine::Prefs::InMemory();
    RunFrames(state, *prefs, true);
}
BENCHMARK(BM_FrameWithAnalyticsInMemory);

// With the device's store the record costs one SQLite transaction per frame.
void BM_FrameWithAnalyticsSqlite(benchmark::State& state) {
    // mkdtemp overwrites the six X characters in place, so the template must be a writable string.
    // After a successful call `pattern` holds the name of the directory actually made.
    std::string pattern = (std::filesystem::temp_directory_path() / "hearthold-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("cannot make a scratch directory");
        return;
    }
    {
        // The inner scope destroys the opened store before remove_all deletes the directory that
        // holds its file.
        const engine::PrefsOpened opened =
            engine::Prefs::OpenFile(std::filesystem::path(pattern) / engine::kPrefsFileName);
        RunFrames(state, *opened.prefs, true);
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_FrameWithAnalyticsSqlite);

}  // namespace
