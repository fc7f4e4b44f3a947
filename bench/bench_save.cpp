// The save document on its hot path: written after every harvest hit, with one record changed.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "game/persistence/SaveContainer.h"

namespace {

using game::SaveContainer;

// Builds the document the benchmarks here share: 10 000 harvestables, 60 buildings and three money
// records, the same values on every call apart from the time stamp.
SaveContainer LargeContainer() {
    SaveContainer container("1.0", std::chrono::system_clock::now());
    auto& progression = container.progression;
    for (int i = 0; i < 10'000; ++i) {
        // The quotient and remainder by 1000 together identify i, so no two records share all
        // their key values. For i = 2007 the record is a Tree with 0, 2, 7 and an amount of 47.
        const game::HarvestableData data{
            i % 7 == 0 ? game::HarvestableObjectTypeEnum::Stone : game::HarvestableObjectTypeEnum::Tree,
            i % 3, i / 1000, i % 1000, 20 + i % 30};
        progression.harvestableDataDict.Insert(data.Key(), data);
    }
    for (int i = 0; i < 60; ++i) {
        progression.buildingDataList.push_back(
            {static_cast<game::BuildingElementTypeEnum>(i % 10), i % 3, i, i % 4, false});
    }
    for (int w = 0; w < 3; ++w)
        progression.moneySaveDatas.push_back({w, 1000 * w});
    return container;
}

// The same document as a generic JSON tree, for the baseline.
nlohmann::json AsNlohmann(const SaveContainer& container) {
    // Going through the container's own text gives the baseline exactly the same content to write.
    return nlohmann::json::parse(container.ToJson());
}

// One of the records LargeContainer made: record j has the key of its type, j % 3, j / 1000, j % 1000.
game::HarvestableData& SomeRecord(SaveContainer& container, int hit) {
    // 37 shares no factor with 1000, so 1000 hits in a row touch 1000 different records before one
    // repeats. Hit 30 gives 1110 % 1000 = 110, a Tree with key values 2, 0, 110.
    const int j = (hit * 37) % 1000;
    const auto type =
        j % 7 == 0 ? game::HarvestableObjectTypeEnum::Stone : game::HarvestableObjectTypeEnum::Tree;
    // The result of Find is dereferenced unchecked, so the type and modulus rules here must change
    // together with those in LargeContainer.
    return *container.progression.harvestableDataDict.Find(game::HarvestableData::KeyOf(type, j % 3, 0, j));
}

void BM_SerialiseAfterOneHit(benchmark::State& state) {
    SaveContainer container = LargeContainer();
    // One serialisation before timing, so the loop measures a repeated call after a single change
    // and not the container's first.
    container.ToJson();
    int hit = 0;
    for (auto _ : state) {
        --SomeRecord(container, hit++).amountOfResourceLeft;
        benchmark::DoNotOptimize(container.ToJson());
    }
}
BENCHMARK(BM_SerialiseAfterOneHit)->Unit(benchmark::kMillisecond);

// The counterpart of the benchmark above: each pass serialises a new container for the first time,
// with the clock paused while it is filled.
void BM_SerialiseFromScratch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SaveContainer container = LargeContainer();
        state.ResumeTiming();
        benchmark::DoNotOptimize(container.ToJson());
    }
}
BENCHMARK(BM_SerialiseFromScratch)->Unit(benchmark::kMillisecond);

// The tree is parsed before the loop, so only writing it out is timed.
void BM_BaselineNlohmannDump(benchmark::State& state) {
    const nlohmann::json document = AsNlohmann(LargeContainer());
    for (auto _ : state)
        benchmark::DoNotOptimize(document.dump());
}
BENCHMARK(BM_BaselineNlohmannDump)->Unit(benchmark::kMillisecond);

// Times the whole path of a save: one record changed, the document stored through the preferences,
// and the commit to the file.
void BM_ForcedSaveToFile(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "hearthold-bench-save";
    // Clears what an interrupted run may have left, so the store starts from an empty directory.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto opened = engine::Prefs::OpenFile(dir / "prefs.sqlite3");
    engine::Prefs& prefs = *opened.prefs;
    SaveContainer container = LargeContainer();
    // A first save is committed untimed, so each measured one replaces a document already in the
    // store.
    container.Save(prefs);
    prefs.Commit();
    int hit = 0;
    for (auto _ : state) {
        --SomeRecord(container, hit++).amountOfResourceLeft;
        container.Save(prefs);
        prefs.Commit();
    }
    // Closes the store before its directory is deleted; the prefs reference must not be used after
    // this.
    opened.prefs.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ForcedSaveToFile)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    const std::string text = LargeContainer().ToJson();
    // Read once, so every pass loads against the same moment and the clock call is not measured.
    const auto now = std::chrono::system_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveContainer::FromJson(text, now, nullptr));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// Parses the same text into a generic tree only, without filling a SaveContainer, as the figure to
// read BM_Load against.
void BM_BaselineNlohmannParse(benchmark::State& state) {
    const std::string text = LargeContainer().ToJson();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_BaselineNlohmannParse)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The store's share of a forced save: the document text is ready, only SetString and the commit run.
void BM_StoreOnly(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "hearthold-bench-store";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto opened = engine::Prefs::OpenFile(dir / "prefs.sqlite3");
    std::string text = LargeContainer().ToJson();
    int hit = 0;
    for (auto _ : state) {
        // Changes one character so that each pass stores a text different from the last; the digit
        // runs 0 to 9 and starts again. The text is only stored here, not read back as JSON, so
        // any position within its length would do.
        text[100] = static_cast<char>('0' + hit++ % 10);
        opened.prefs->SetString(SaveContainer::kStorageKey, text);
        opened.prefs->Commit();
    }
    opened.prefs.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreOnly)->Unit(benchmark::kMillisecond);

}  // namespace
