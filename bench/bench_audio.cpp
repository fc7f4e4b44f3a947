// One 10 ms buffer of sound mixed with every voice of the pool busy, each at its own pitch and pan,
// as when a crowd of villagers works at once; and, for comparison, the same buffer with one voice.
// The audio thread has 10 ms to fill it: the figure to read is the share of that.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/random/Random.h"

namespace {

constexpr int kRate = 48000;
constexpr std::size_t kBufferFrames = kRate / 100;

std::vector<engine::SoundClip> NoiseClips(int count) {
    std::vector<engine::SoundClip> clips;
    engine::Random random(7u);
    for (int i = 0; i < count; ++i) {
        engine::SoundClip clip{"clip" + std::to_string(i), kRate, std::vector<float>(kRate)};
        for (float& sample : clip.samples)
            sample = random.Range(-0.2f, 0.2f);
        clips.push_back(std::move(clip));
    }
    return clips;
}

void BM_MixTenMilliseconds(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const std::vector<engine::SoundClip> clips = NoiseClips(voices);
    engine::AudioMixer mixer(kRate);
    std::vector<float> buffer(kBufferFrames * engine::AudioMixer::kChannels);
    for (auto _ : state) {
        // Every clip lasts about a second: start the pool again whenever it has run dry.
        if (mixer.activeVoices() < voices) {
            for (int i = 0; i < voices; ++i) {
                engine::VoiceParams params;
                params.pitch = 0.8f + 0.02f * static_cast<float>(i);
                params.pan = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(voices);
                params.maxVoicesOfClip = 1;
                mixer.Play(clips[static_cast<std::size_t>(i)], params);
            }
        }
        mixer.Mix(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["voices"] = static_cast<double>(voices);
}
BENCHMARK(BM_MixTenMilliseconds)->Arg(1)->Arg(engine::AudioMixer::kVoiceCount)->Unit(benchmark::kMicrosecond);

}  // namespace
