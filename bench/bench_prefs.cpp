// The preference store's worst frame: 10 000 writes committed at its end, into a real SQLite file,
// against the same frame on the in-memory backend (the cost of the store itself, without SQL);
// and its usual frame: continuous state written, nothing due for a commit, on the file store.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

namespace {

constexpr int kWritesPerFrame = 10000;

std::vector<std::string> FrameKeys() {
    std::vector<std::string> keys;
    keys.reserve(kWritesPerFrame);
    for (int i = 0; i < kWritesPerFrame; ++i)
        keys.push_back("WORLD_0_HARVESTABLE_" + std::to_string(i));
    return keys;
}

// Every value differs from the last frame's, so every write reaches the backend.
void WriteFrame(engine::Prefs& prefs, const std::vector<std::string>& keys, int frame) {
    for (int i = 0; i < kWritesPerFrame; ++i)
        prefs.SetInt(keys[static_cast<std::size_t>(i)], frame + i);
    prefs.Commit();
}

void RunFrames(benchmark::State& state, engine::Prefs& prefs) {
    const std::vector<std::string> keys = FrameKeys();
    int frame = 0;
    WriteFrame(prefs, keys, frame);  // the rows exist, as they do in a running game
    for (auto _ : state)
        WriteFrame(prefs, keys, ++frame);
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}

class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hearthold-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path_ = pattern;
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_FrameOfWritesToFile(benchmark::State& state) {
    const ScratchDirectory directory;
    engine::PrefsOpened opened = engine::Prefs::OpenFile(directory.path() / engine::kPrefsFileName);
    RunFrames(state, *opened.prefs);
    opened.prefs.reset();  // closed before its directory goes
}
BENCHMARK(BM_FrameOfWritesToFile)->Unit(benchmark::kMillisecond);

// The same 10 000 writes in a frame of play: continuous state waits for its commit, which comes at
// most once a second (the commit itself is the frame measured above).
void BM_FrameOfWritesBetweenCommitsOnFileStore(benchmark::State& state) {
    const ScratchDirectory directory;
    engine::PrefsOpened opened = engine::Prefs::OpenFile(directory.path() / engine::kPrefsFileName);
    engine::Prefs& prefs = *opened.prefs;
    const std::vector<std::string> keys = FrameKeys();
    int frame = 0;
    WriteFrame(prefs, keys, frame);
    prefs.EndFrame(0);
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kWritesPerFrame; ++i)
            prefs.SetInt(keys[static_cast<std::size_t>(i)], frame + i);
        prefs.EndFrame(0);  // real time stands still: the second has not passed
    }
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
    opened.prefs.reset();
}
BENCHMARK(BM_FrameOfWritesBetweenCommitsOnFileStore)->Unit(benchmark::kMillisecond);

void BM_BaselineFrameOfWritesInMemory(benchmark::State& state) {
    const std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    RunFrames(state, *prefs);
}
BENCHMARK(BM_BaselineFrameOfWritesInMemory)->Unit(benchmark::kMillisecond);

// Play time and a villager's load change every frame; within the second nothing is committed.
class ContinuousWriter : public engine::Component {
public:
    explicit ContinuousWriter(engine::Prefs& prefs) : prefs_(&prefs) {}
    void Tick() override {
        prefs_->SetFloat("Studio.TrackedDatas.timePlayed", static_cast<float>(++frame_));
        prefs_->SetInt("0_VILLAGER_WOOD", frame_ % 12);
    }

private:
    engine::Prefs* prefs_;
    int frame_ = 0;
};

void RunQuietFrames(benchmark::State& state, engine::Prefs& prefs) {
    engine::Engine engine;
    engine.scene().SetPrefs(&prefs);
    engine.scene().CreateGameObject("writer").AddComponent<ContinuousWriter>(prefs);
    engine.Frame(engine::ToMicros(1.0 / 60.0));
    const std::uint64_t commits = prefs.commitCount();
    // Real time stands still between the frames measured, so the second never passes.
    for (auto _ : state)
        engine.Frame(0);
    if (prefs.commitCount() != commits)
        state.SkipWithError("a quiet frame committed");
}

void BM_FrameThatCommitsNothingOnFileStore(benchmark::State& state) {
    const ScratchDirectory directory;
    engine::PrefsOpened opened = engine::Prefs::OpenFile(directory.path() / engine::kPrefsFileName);
    RunQuietFrames(state, *opened.prefs);
    opened.prefs.reset();
}
BENCHMARK(BM_FrameThatCommitsNothingOnFileStore)->Unit(benchmark::kMicrosecond);

void BM_BaselineFrameThatCommitsNothingInMemory(benchmark::State& state) {
    const std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    RunQuietFrames(state, *prefs);
}
BENCHMARK(BM_BaselineFrameThatCommitsNothingInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
