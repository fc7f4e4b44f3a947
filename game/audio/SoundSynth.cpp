#include "game/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Synth.h"

namespace game {
namespace {

using engine::synth::Decay;
using engine::synth::LowPass;
using engine::synth::Noise;
using engine::synth::Resonator;
using engine::synth::Rise;
using engine::synth::Sine;

constexpr float kPeak = 0.9f;  ///< every clip is made this loud; volume is the tuning's
constexpr float kEdgeSeconds = 0.002f;

// What a sound is made of: the rate, its length and how far its envelopes are stretched from
// their natural timing.
struct Shape {
    int rate;
    std::size_t frames;
    float stretch;

    float Time(std::size_t frame) const { return static_cast<float>(frame) / static_cast<float>(rate); }
};

// One ringing partial of a struck body: its own sine, decaying from the start.
struct Mode {
    float frequency;
    float amplitude;
    float decaySeconds;
};

template <std::size_t N>
float Ring(std::array<Sine, N>& sines, const std::array<Mode, N>& modes, float t, float stretch) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < N; ++i)
        sum += modes[i].amplitude * Decay(t, modes[i].decaySeconds * stretch) *
               sines[i].Next(modes[i].frequency);
    return sum;
}

template <std::size_t... I>
std::array<Sine, sizeof...(I)> SinesOf(int rate, std::index_sequence<I...>) {
    return {((void)I, Sine(rate))...};
}

template <std::size_t N>
std::array<Sine, N> Sines(int rate) {
    return SinesOf(rate, std::make_index_sequence<N>());
}

// An axe in wood: a dull knock falling in pitch, the wood's own low resonances, and the crack of
// the blade as a burst of filtered noise.
void Chop(const Shape& s, std::vector<float>& out) {
    const std::array<Mode, 3> body = {
        {{185.0f, 1.0f, 0.055f}, {430.0f, 0.55f, 0.035f}, {960.0f, 0.25f, 0.02f}}};
    auto sines = Sines<3>(s.rate);
    Sine knock(s.rate);
    Noise noise(0xC409u);
    LowPass crackle(2600.0f, s.rate);
    for (std::size_t i = 0; i < s.frames; ++i) {
        const float t = s.Time(i);
        const float knockPitch = 75.0f + 60.0f * Decay(t, 0.03f * s.stretch);
        float v = 0.8f * Decay(t, 0.05f * s.stretch) * knock.Next(knockPitch);
        v += 0.6f * Ring(sines, body, t, s.stretch);
        v += 0.7f * Decay(t, 0.012f * s.stretch) * crackle.Process(noise.Next());
        out[i] = Rise(t, 0.0015f) * v;
    }
}

// A pickaxe on rock: a hard bright click, then a high inharmonic ping over a short low knock.
void StoneHit(const Shape& s, std::vector<float>& out) {
    const std::array<Mode, 4> ping = {
        {{2150.0f, 0.5f, 0.085f}, {3310.0f, 0.3f, 0.055f}, {4720.0f, 0.15f, 0.035f}, {330.0f, 0.45f, 0.02f}}};
    auto sines = Sines<4>(s.rate);
    Noise noise(0x5703u);
    LowPass body(1800.0f, s.rate);
    for (std::size_t i = 0; i < s.frames; ++i) {
        const float t = s.Time(i);
        const float white = noise.Next();
        const float bright = white - body.Process(white);  // what is left above the low-pass
        float v = 0.9f * Decay(t, 0.004f * s.stretch) * bright;
        v += Ring(sines, ping, t, s.stretch);
        out[i] = Rise(t, 0.0008f) * v;
    }
}

// A load set down: a soft low thump, a second smaller one as the pile settles, and a little rustle.
void Unload(const Shape& s, std::vector<float>& out) {
    Sine first(s.rate);
    Sine second(s.rate);
    Noise noise(0x0710u);
    LowPass rustle(450.0f, s.rate);
    const float settle = 0.045f * s.stretch;
    for (std::size_t i = 0; i < s.frames; ++i) {
        const float t = s.Time(i);
        float v = Rise(t, 0.004f) * Decay(t, 0.065f * s.stretch) *
                  first.Next(50.0f + 45.0f * Decay(t, 0.04f * s.stretch));
        if (t >= settle) {
            const float u = t - settle;
            v += 0.5f * Rise(u, 0.003f) * Decay(u, 0.04f * s.stretch) *
                 second.Next(70.0f + 45.0f * Decay(u, 0.03f));
        }
        v += 1.2f * Rise(t, 0.006f) * Decay(t, 0.035f * s.stretch) * rustle.Process(noise.Next());
        out[i] = v;
    }
}

// Two bell tones, the second a fourth above the first: the sound of a coin counted in.
void Coin(const Shape& s, std::vector<float>& out) {
    constexpr float kLow = 987.77f;    // B5
    constexpr float kHigh = 1318.51f;  // E6
    const float change = 0.075f * s.stretch;
    auto low = Sines<2>(s.rate);
    auto high = Sines<2>(s.rate);
    for (std::size_t i = 0; i < s.frames; ++i) {
        const float t = s.Time(i);
        float v = 0.0f;
        if (t < change) {
            const float gate = std::min(1.0f, (change - t) / 0.004f);
            v += gate * Rise(t, 0.002f) * Decay(t, 0.09f * s.stretch) *
                 (low[0].Next(kLow) + 0.2f * low[1].Next(kLow * 2.76f));
        } else {
            const float u = t - change;
            v += Rise(u, 0.002f) * (Decay(u, 0.13f * s.stretch) * high[0].Next(kHigh) +
                                    0.2f * Decay(u, 0.05f * s.stretch) * high[1].Next(kHigh * 2.76f));
        }
        out[i] = v;
    }
}

// Air rushing upward: noise through a resonance that sweeps from low to high, swelling in and
// falling away at the end, over a faint rising tone.
void BuildStart(const Shape& s, std::vector<float>& out) {
    Noise noise(0xB57Au);
    Resonator band(250.0f, 2.5f, s.rate);
    Sine tone(s.rate);
    const float length = static_cast<float>(s.frames) / static_cast<float>(s.rate);
    for (std::size_t i = 0; i < s.frames; ++i) {
        const float t = s.Time(i);
        const float x = t / length;  // 0 … 1
        const float centre = 250.0f * std::pow(9.0f, x);
        if (i % 32 == 0)
            band.Tune(centre, 2.5f, s.rate);
        const float swell = x < 0.75f ? (x / 0.75f) * (x / 0.75f) : 1.0f - (x - 0.75f) / 0.25f;
        const float v = 2.5f * band.Process(noise.Next()) + 0.12f * tone.Next(centre * 0.5f);
        out[i] = swell * v;
    }
}

// Four notes up a major chord, each a soft bell, the last one left to ring.
void BuildComplete(const Shape& s, std::vector<float>& out) {
    constexpr std::array<float, 4> kNotes = {523.25f, 659.25f, 783.99f, 1046.50f};  // C5 E5 G5 C6
    std::array<Sine, 4> fundamentals = Sines<4>(s.rate);
    std::array<Sine, 4> overtones = Sines<4>(s.rate);
    const float spacing = 0.085f * s.stretch;
    for (std::size_t i = 0; i < s.frames; ++i) {
        const float t = s.Time(i);
        float v = 0.0f;
        for (std::size_t n = 0; n < kNotes.size(); ++n) {
            const float onset = spacing * static_cast<float>(n);
            if (t < onset)
                continue;
            const float u = t - onset;
            const float ring = (n + 1 == kNotes.size() ? 0.2f : 0.09f) * s.stretch;
            v += Rise(u, 0.004f) * Decay(u, ring) *
                 (fundamentals[n].Next(kNotes[n]) + 0.3f * overtones[n].Next(kNotes[n] * 2.0f));
        }
        out[i] = v;
    }
}

// A soft pop: a round tone that drops quickly in pitch and is gone.
void Button(const Shape& s, std::vector<float>& out) {
    Sine pop(s.rate);
    for (std::size_t i = 0; i < s.frames; ++i) {
        const float t = s.Time(i);
        const float pitch = 340.0f + 520.0f * Decay(t, 0.012f * s.stretch);
        out[i] = Rise(t, 0.0015f) * Decay(t, 0.018f * s.stretch) * pop.Next(pitch);
    }
}

}  // namespace

float NaturalLength(SoundId id) {
    switch (id) {
        case SoundId::Chop:
            return 0.22f;
        case SoundId::StoneHit:
            return 0.3f;
        case SoundId::Unload:
            return 0.25f;
        case SoundId::Coin:
            return 0.45f;
        case SoundId::BuildStart:
            return 0.5f;
        case SoundId::BuildComplete:
            return 0.6f;
        case SoundId::Button:
            return 0.08f;
    }
    return 0.2f;
}

engine::SoundClip SynthesizeSound(SoundId id, float length, int sampleRate) {
    const float natural = NaturalLength(id);
    const float seconds = length > 0.0f ? length : natural;
    const Shape shape{sampleRate, static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)),
                      seconds / natural};

    engine::SoundClip clip;
    clip.name = std::string(SoundName(id));
    clip.sampleRate = sampleRate;
    clip.samples.assign(shape.frames, 0.0f);
    switch (id) {
        case SoundId::Chop:
            Chop(shape, clip.samples);
            break;
        case SoundId::StoneHit:
            StoneHit(shape, clip.samples);
            break;
        case SoundId::Unload:
            Unload(shape, clip.samples);
            break;
        case SoundId::Coin:
            Coin(shape, clip.samples);
            break;
        case SoundId::BuildStart:
            BuildStart(shape, clip.samples);
            break;
        case SoundId::BuildComplete:
            BuildComplete(shape, clip.samples);
            break;
        case SoundId::Button:
            Button(shape, clip.samples);
            break;
    }
    engine::synth::FadeEnds(clip.samples, sampleRate, kEdgeSeconds);
    engine::synth::Normalize(clip.samples, kPeak);
    return clip;
}

}  // namespace game
