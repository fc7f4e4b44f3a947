/*
 * Feeds constant-valued clips to the mixer and reads the mixed samples back as plain sums, so
 * levels, panning, voice limits and the limiter can be checked with arithmetic. A play is only
 * queued by the calling side; the next mix takes it up, which is why voices are counted after a
 * mix. Muting, refusals and a full queue show in what a play returns. The queue type is also run
 * alone between two real threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SpscQueue.h"

namespace engine {
namespace {

constexpr int kRate = 48000;

// A clip holding one value throughout, so that what a mix holds reads as a sum of levels.
SoundClip Level(float value, std::size_t samples = 4800, std::string name = "level") {
    return SoundClip{std::move(name), kRate, std::vector<float>(samples, value)};
}

// Returns interleaved samples: frame f has its left value at 2 * f and its right value at 2 * f +
// 1.
std::vector<float> Mix(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * AudioMixer::kChannels, -7.0f);  // stale data must be overwritten
    mixer.Mix(out);
    return out;
}

float Loudest(const std::vector<float>& samples) {
    float loudest = 0.0f;
    for (const float s : samples)
        loudest = std::max(loudest, std::abs(s));
    return loudest;
}

TEST(AudioMixer, VoicesAddUpAndPanSplitsThemBetweenTheChannels) {
    AudioMixer mixer(kRate);
    const SoundClip low = Level(0.1f, 4800, "low");
    const SoundClip high = Level(0.25f, 4800, "high");
    const SoundClip side = Level(0.2f, 4800, "side");
    ASSERT_TRUE(mixer.Play(low, {}));
    VoiceParams half;
    half.volume = 0.5f;
    ASSERT_TRUE(mixer.Play(high, half));
    VoiceParams left;
    left.pan = -1.0f;
    ASSERT_TRUE(mixer.Play(side, left));

    // A centred voice reaches both channels at its full level, and a pan of -1 leaves the left
    // level whole and takes the right one away. The left sum is 0.425 and the right 0.225, low
    // enough for the limiter to leave them as they are.
    const std::vector<float> out = Mix(mixer, 64);
    EXPECT_EQ(mixer.activeVoices(), 3);
    for (std::size_t f = 0; f < 64; ++f) {
        EXPECT_NEAR(out[2 * f], 0.1f + 0.125f + 0.2f, 1e-6f) << "left, frame " << f;
        EXPECT_NEAR(out[2 * f + 1], 0.1f + 0.125f, 1e-6f) << "right, frame " << f;
    }
}

TEST(AudioMixer, AClipEndsOnTimeAndFreesItsVoice) {
    // pitch plays faster: a 480-sample clip lasts 480 frames at 1, 240 at 2.
    for (const float pitch : {1.0f, 2.0f}) {
        AudioMixer mixer(kRate);
        const SoundClip clip = Level(0.5f, 480);
        VoiceParams params;
        params.pitch = pitch;
        mixer.Play(clip, params);
        const auto frames = static_cast<std::size_t>(480 / pitch);
        const std::vector<float> out = Mix(mixer, frames + 16);
        // Checked two frames before the end and one after it, so a frame of rounding at the
        // boundary does not matter. At pitch 2 these are frames 238 and 241 of a clip that lasts
        // 240.
        EXPECT_EQ(out[2 * (frames - 2)], 0.5f) << "pitch " << pitch;
        EXPECT_EQ(out[2 * (frames + 1)], 0.0f) << "pitch " << pitch;
        EXPECT_EQ(mixer.activeVoices(), 0) << "pitch " << pitch;
    }
}

TEST(AudioMixer, ACrowdOfOneSoundIsHeardAsAFewVoicesUnderTheCeiling) {
    AudioMixer mixer(kRate);
    const SoundClip chop = Level(0.6f, kRate, "chop");  // a second long
    VoiceParams params;
    params.maxVoicesOfClip = 3;

    // Twenty at the same moment are one hit.
    for (int i = 0; i < 20; ++i)
        mixer.Play(chop, params);
    // No mix comes between the twenty plays, so they all reach the mixer together and merge into
    // one voice.
    Mix(mixer, 480);
    EXPECT_EQ(mixer.activeVoices(), 1);

    // Twenty in turn, further apart than a retrigger, keep to the clip's limit.
    float loudest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        mixer.Play(chop, params);
        // 2400 frames are 50 ms, and twenty of them span just the one second the clip lasts.
        // Without the limit far more than three voices would overlap here.
        loudest = std::max(loudest, Loudest(Mix(mixer, 2400)));
    }
    EXPECT_EQ(mixer.activeVoices(), 3);
    // Three voices of 0.6 add up to 1.8, so the limiter has to work for this to hold.
    EXPECT_LE(loudest, AudioMixer::kCeiling);
    EXPECT_GT(loudest, 0.8f * AudioMixer::kCeiling) << "limited, not silenced";
}

TEST(AudioMixer, TheSumOfManySoundsIsLimitedSmoothlyAndRecovers) {
    AudioMixer mixer(kRate);
    std::vector<SoundClip> clips;
    for (int i = 0; i < 8; ++i)
        clips.push_back(Level(0.5f, 2400, "clip" + std::to_string(i)));
    // The vector is filled before the first play, so no later growth moves a clip the mixer has
    // been given.
    for (const SoundClip& clip : clips)
        mixer.Play(clip, {});

    const std::vector<float> loud = Mix(mixer, 2400);
    EXPECT_LE(Loudest(loud), AudioMixer::kCeiling);
    // Eight clips of 0.5 sum to 4.0. Frame 2000 is late enough for the gain to have settled and
    // still inside the 2400 frames the clips last.
    EXPECT_NEAR(loud[2 * 2000], AudioMixer::kCeiling, 1e-4f) << "held at the ceiling while the sum stays";

    // Alone afterwards, a quiet sound comes back to its own level within the release time.
    const SoundClip quiet = Level(0.1f, kRate, "quiet");
    mixer.Play(quiet, {});
    const std::vector<float> after =
        Mix(mixer, static_cast<std::size_t>(kRate * 5 * AudioMixer::kReleaseSeconds));
    // The last left sample, five release times after the loud clips ended.
    EXPECT_NEAR(after[after.size() - 2], 0.1f, 1e-3f);
}

TEST(AudioMixer, AFullPoolHandsTheOldestVoiceToTheNewSound) {
    AudioMixer mixer(kRate);
    std::vector<SoundClip> clips;
    for (int i = 0; i <= AudioMixer::kVoiceCount; ++i)
        clips.push_back(Level(0.01f, kRate, "clip" + std::to_string(i)));
    for (int i = 0; i < AudioMixer::kVoiceCount; ++i) {
        mixer.Play(clips[static_cast<std::size_t>(i)], {});
        // A short mix after each play starts the voices at different times, so that one of them is
        // the oldest. The clips last a second, so none ends by itself during the test.
        Mix(mixer, 16);
    }
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::kVoiceCount);
    VoiceParams loud;
    loud.volume = 10.0f;  // told apart from the rest by its level
    mixer.Play(clips.back(), loud);
    const std::vector<float> out = Mix(mixer, 16);
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::kVoiceCount);
    // 10 * 0.01 gives the new sound a level of 0.1. Had it been refused, the sum would be lower by
    // 0.09; had it been added without replacing a voice, it would be higher by 0.01.
    EXPECT_NEAR(out[0], 0.01f * (AudioMixer::kVoiceCount - 1) + 0.1f, 1e-4f);
}

TEST(AudioMixer, MutingSilencesAtOnceAndNothingComesBackAfterwards) {
    AudioMixer mixer(kRate);
    const SoundClip clip = Level(0.3f, kRate);
    mixer.Play(clip, {});
    EXPECT_GT(Loudest(Mix(mixer, 480)), 0.0f);

    mixer.SetMuted(true);
    EXPECT_EQ(Loudest(Mix(mixer, 480)), 0.0f);
    // The mute drops the voice instead of pausing it, so nothing is left to resume when it is
    // lifted.
    EXPECT_EQ(mixer.activeVoices(), 0);
    EXPECT_FALSE(mixer.Play(clip, {}));

    mixer.SetMuted(false);
    EXPECT_EQ(Loudest(Mix(mixer, 480)), 0.0f) << "the sound cut off by the mute stays off";
    EXPECT_TRUE(mixer.Play(clip, {}));
    EXPECT_GT(Loudest(Mix(mixer, 480)), 0.0f);
}

TEST(AudioMixer, PlaysThatCannotSoundAreRefused) {
    AudioMixer mixer(kRate);
    const SoundClip clip = Level(0.3f);
    const SoundClip empty{"empty", kRate, {}};
    VoiceParams stopped;
    stopped.pitch = 0.0f;
    EXPECT_FALSE(mixer.Play(empty, {}));
    EXPECT_FALSE(mixer.Play(clip, stopped));
    // The game never waits for the audio thread: a full queue refuses.
    int accepted = 0;
    for (std::size_t i = 0; i < AudioMixer::kQueueCapacity + 10; ++i)
        accepted += mixer.Play(clip, {}) ? 1 : 0;
    // Nothing is mixed here, so the queue never drains, and it holds one item fewer than its
    // capacity. The two refused plays above took no slot, or this count would be lower.
    EXPECT_EQ(accepted, static_cast<int>(AudioMixer::kQueueCapacity) - 1);
}

TEST(SpscQueue, HandsEveryItemAcrossThreadsOnceAndInOrder) {
    SpscQueue<int, 64> queue;
    constexpr int kItems = 100000;
    std::thread producer([&queue] {
        for (int i = 0; i < kItems;) {
            // The index moves on only after a successful push, so a full queue makes the producer
            // try the same value again. With 64 slots for 100000 items the queue wraps around well
            // over a thousand times.
            if (queue.TryPush(i))
                ++i;
        }
    });
    int expected = 0;
    while (expected < kItems) {
        if (const std::optional<int> item = queue.TryPop()) {
            ASSERT_EQ(*item, expected);
            ++expected;
        }
    }
    producer.join();
    // Joined first, so an empty queue here means that nothing was delivered twice.
    EXPECT_FALSE(queue.TryPop());
}

}  // namespace
}  // namespace engine
