/*
 * Makes and shapes sound samples. Sine, LowPass and Resonator carry state from one call to the
 * next, so samples go through in order and separate sounds need separate instances. Decay and Rise
 * depend on their arguments alone, while Normalize and FadeEnds rewrite a finished buffer in
 * place.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

float Sine::Next(float frequency) {
    const float value = std::sin(kTwoPi * phase_);
    phase_ += frequency / sampleRate_;
    // Keeping just the fraction of a turn saves float precision in long sounds.
    phase_ -= std::floor(phase_);
    return value;
}

void LowPass::SetCutoff(float cutoff, int sampleRate) {
    // A cutoff of 1000 Hz at 48000 samples per second gives about 0.123: each sample closes some
    // 12% of the gap to the input.
    coefficient_ = 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(sampleRate));
}

float LowPass::Process(float input) {
    state_ += coefficient_ * (input - state_);
    return state_;
}

void Resonator::Tune(float frequency, float q, int sampleRate) {
    // The band-pass of the usual biquad cookbook, constant 0 dB peak gain.
    const float w = kTwoPi * frequency / static_cast<float>(sampleRate);
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0f * std::cos(w) / a0;
    a2_ = (1.0f - alpha) / a0;
}

float Resonator::Process(float input) {
    const float output = b0_ * input + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return output;
}

float Decay(float t, float seconds) {
    return std::exp(-t / seconds);
}

float Rise(float t, float seconds) {
    return seconds <= 0.0f ? 1.0f : std::clamp(t / seconds, 0.0f, 1.0f);
}

void Normalize(std::span<float> samples, float peak) {
    float loudest = 0.0f;
    for (const float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    if (loudest <= 0.0f)
        return;
    const float scale = peak / loudest;
    for (float& sample : samples)
        sample *= scale;
}

void FadeEnds(std::span<float> samples, int sampleRate, float seconds) {
    // Half the buffer at most, so the two fades never overlap: 100 samples fade over 50 at each
    // end.
    const std::size_t length =
        std::min(samples.size() / 2, static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
    for (std::size_t i = 0; i < length; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(length);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

}  // namespace engine::synth
