// The preference store's worst frame: 10 000 writes committed at its end, into a real SQLite file,
// against the same frame on the in-memory backend (the cost of the store itself, without SQL).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

void BM_BaselineFrameOfWritesInMemory(benchmark::State& state) {
    const std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    RunFrames(state, *prefs);
}
BENCHMARK(BM_BaselineFrameOfWritesInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
