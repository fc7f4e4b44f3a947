#pragma once

#include <cstdint>
#include <span>

#include "engine/random/Random.h"

// Small building blocks for sounds made in code: oscillators, noise, filters and envelopes, run one
// sample at a time at a given sample rate.
namespace engine::synth {

inline constexpr float kTwoPi = 6.28318530718f;

// A sine whose frequency may change every sample without a jump in the wave.
class Sine {
public:
    explicit Sine(int sampleRate) : sampleRate_(static_cast<float>(sampleRate)) {}
    float Next(float frequency);

private:
    float sampleRate_;
    float phase_ = 0.0f;  ///< [0, 1)
};

// White noise in [-1, 1], the same for the same seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : random_(seed) {}
    float Next() { return random_.Range(-1.0f, 1.0f); }

private:
    Random random_;
};

// First-order low-pass: gentle, for taking the hiss off noise.
class LowPass {
public:
    LowPass(float cutoff, int sampleRate) { SetCutoff(cutoff, sampleRate); }
    void SetCutoff(float cutoff, int sampleRate);
    float Process(float input);

private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

// Two-pole band-pass with unit gain at its centre: noise through it rings like a struck body,
// `q` setting how long.
class Resonator {
public:
    Resonator(float frequency, float q, int sampleRate) { Tune(frequency, q, sampleRate); }
    void Tune(float frequency, float q, int sampleRate);
    float Process(float input);

private:
    float b0_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

// 1 falling to 1/e after `seconds`.
float Decay(float t, float seconds);
// 0 rising to 1 over `seconds`, then 1.
float Rise(float t, float seconds);

// Scales so that the loudest sample reaches `peak`; silence stays silence.
void Normalize(std::span<float> samples, float peak);
// Short fades at both ends, so that no clip starts or stops with a click.
void FadeEnds(std::span<float> samples, int sampleRate, float seconds);

}  // namespace engine::synth
