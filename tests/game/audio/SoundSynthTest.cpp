/*
 * Checks the synthesised clips sample by sample, without playing them: length, peak level, silent
 * ends, quick attack and fade for each sound, then that a requested length is honoured and that
 * equal arguments give equal samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/audio/SoundSynth.h"

namespace game {
namespace {

// Looks at the half-open range [from, to), with `to` cut to the number of samples; an empty range
// gives 0.
float Loudest(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float loudest = 0.0f;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        loudest = std::max(loudest, std::abs(samples[i]));
    return loudest;
}

TEST(SoundSynth, EverySoundIsShortFullAndClean) {
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        const auto id = static_cast<SoundId>(i);
        SCOPED_TRACE(std::string(SoundName(id)));
        const engine::SoundClip clip = SynthesizeSound(id);
        EXPECT_EQ(clip.name, SoundName(id));
        EXPECT_GE(clip.seconds(), 0.06);
        EXPECT_LE(clip.seconds(), 0.6);
        EXPECT_TRUE(
            std::all_of(clip.samples.begin(), clip.samples.end(), [](float s) { return std::isfinite(s); }));
        // Clips are brought to a common peak of 0.9, so loudness is left to the tuning's volume.
        EXPECT_NEAR(Loudest(clip.samples, 0, clip.samples.size()), 0.9f, 1e-4f);
        EXPECT_LT(std::abs(clip.samples.front()), 1e-3f) << "starts without a click";
        EXPECT_LT(std::abs(clip.samples.back()), 1e-3f) << "ends without a click";
        // Struck sounds are heard at once (the whoosh swells instead); all have faded by the end.
        if (id != SoundId::BuildStart) {
            EXPECT_GT(Loudest(clip.samples, 0, static_cast<std::size_t>(0.05 * clip.sampleRate)), 0.5f);
        }
        // Multiplying before dividing keeps the integer result right: for 1000 samples the last
        // tenth starts at 900.
        EXPECT_LT(Loudest(clip.samples, clip.samples.size() * 9 / 10, clip.samples.size()), 0.5f);
    }
}

TEST(SoundSynth, TheLengthStretchesTheSoundAndTheSameArgumentsGiveTheSameSamples) {
    const engine::SoundClip natural = SynthesizeSound(SoundId::Chop);
    const engine::SoundClip longer = SynthesizeSound(SoundId::Chop, 2.0f * NaturalLength(SoundId::Chop));
    EXPECT_NEAR(longer.seconds(), 2.0 * natural.seconds(), 1e-3);
    EXPECT_EQ(SynthesizeSound(SoundId::Chop).samples, natural.samples);
    // The second argument must really change the result, so this needs a StoneHit whose natural
    // length is not 0.2.
    EXPECT_NE(SynthesizeSound(SoundId::StoneHit).samples, SynthesizeSound(SoundId::StoneHit, 0.2f).samples);
}

}  // namespace
}  // namespace game
