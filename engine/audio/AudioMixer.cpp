/*
 * Turns queued play requests into stereo samples. Play only screens a request and queues it; Mix
 * drains the queue through Start, which merges the play into a recent voice or claims one from
 * VoiceFor, then sums the voices and limits the result. framesMixed_ is the clock for voice ages
 * and rises only at the end of Mix, so plays drained together share one start frame.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Voices step through their clips in fixed point: whole samples above, the fraction below.
constexpr double kOne = 4294967296.0;
constexpr float kFractionUnit = 1.0f / 4294967296.0f;

}  // namespace

// At 48000 Hz the retrigger window is 1440 frames and releaseKeep_ is exp(-1/5760), so a gain
// reduction decays to about 37% of itself in 0.12 s.
AudioMixer::AudioMixer(int outputRate)
    : outputRate_(std::max(outputRate, 1)),
      retriggerFrames_(static_cast<std::uint64_t>(kRetriggerSeconds * outputRate_)),
      releaseKeep_(static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * outputRate_)))) {}

bool AudioMixer::Play(const SoundClip& clip, const VoiceParams& params) {
    // Mixing interpolates between neighbours, so a clip needs two samples. The negated comparisons
    // also refuse NaN.
    if (muted() || clip.samples.size() < 2 || !(params.pitch > 0.0f) || !(params.volume > 0.0f))
        return false;
    return commands_.TryPush({&clip, params});
}

int AudioMixer::activeVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

void AudioMixer::Mix(std::span<float> interleaved) {
    std::fill(interleaved.begin(), interleaved.end(), 0.0f);
    const std::size_t frames = interleaved.size() / kChannels;
    if (muted()) {
        // Dropped, not delayed: what was asked for before the mute must not burst out after it.
        while (commands_.TryPop()) {
        }
        for (Voice& voice : voices_)
            voice.clip = nullptr;
        limiterGain_ = 1.0f;
        framesMixed_ += frames;
        return;
    }
    while (const std::optional<Command> command = commands_.TryPop())
        Start(*command);

    for (Voice& voice : voices_) {
        if (voice.clip)
            MixVoice(voice, interleaved.data(), frames);
    }
    Limit(interleaved.data(), frames);
    framesMixed_ += frames;
}

void AudioMixer::Start(const Command& command) {
    const SoundClip& clip = *command.clip;
    const VoiceParams& params = command.params;
    const float pan = std::clamp(params.pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives the left half the volume and the right all
    // of it.
    const float left = params.volume * std::min(1.0f, 1.0f - pan);
    const float right = params.volume * std::min(1.0f, 1.0f + pan);

    for (Voice& voice : voices_) {
        // A merged play leaves the voice's position, pitch and start frame alone, so later hits do
        // not extend the window.
        if (voice.clip == &clip && framesMixed_ - voice.startFrame < retriggerFrames_) {
            // The same sound a moment ago: one louder hit rather than a doubled one.
            voice.left = std::max(voice.left, left);
            voice.right = std::max(voice.right, right);
            return;
        }
    }
    Voice& voice = VoiceFor(clip, std::max(params.maxVoicesOfClip, 1));
    voice.clip = &clip;
    voice.position = 0;
    // A 24000 Hz clip at pitch 1 on a 48000 Hz output moves half a sample per frame, stored as
    // 2147483648.
    voice.step =
        static_cast<std::uint64_t>(static_cast<double>(params.pitch) * clip.sampleRate / outputRate_ * kOne);
    voice.left = left;
    voice.right = right;
    voice.startFrame = framesMixed_;
}

AudioMixer::Voice& AudioMixer::VoiceFor(const SoundClip& clip, int maxOfClip) {
    // Our sounds all fade out, so the oldest voice is the quietest one to take over.
    Voice* oldestOfClip = nullptr;
    int ofClip = 0;
    Voice* free = nullptr;
    Voice* oldest = &voices_[0];
    for (Voice& voice : voices_) {
        if (!voice.clip) {
            if (!free)
                free = &voice;
            continue;
        }
        if (voice.clip == &clip) {
            ++ofClip;
            if (!oldestOfClip || voice.startFrame < oldestOfClip->startFrame)
                oldestOfClip = &voice;
        }
        if (!oldest->clip || voice.startFrame < oldest->startFrame)
            oldest = &voice;
    }
    // The clip's own limit comes before free voices: with a limit of 4 and four playing, the
    // oldest restarts even if other voices are idle.
    if (oldestOfClip && ofClip >= maxOfClip)
        return *oldestOfClip;
    return free ? *free : *oldest;
}

void AudioMixer::MixVoice(Voice& voice, float* out, std::size_t frames) {
    const float* samples = voice.clip->samples.data();
    const std::size_t last = voice.clip->samples.size() - 1;
    std::uint64_t position = voice.position;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const auto index = static_cast<std::size_t>(position >> 32);
        // Interpolation reads index + 1, so the voice ends on reaching the last sample and becomes
        // free for a later Start.
        if (index >= last) {
            voice.clip = nullptr;
            return;
        }
        const float fraction = static_cast<float>(position & 0xFFFFFFFFu) * kFractionUnit;
        const float value = samples[index] + (samples[index + 1] - samples[index]) * fraction;
        out[frame * kChannels] += value * voice.left;
        out[frame * kChannels + 1] += value * voice.right;
        position += voice.step;
    }
    voice.position = position;
}

// One gain, set by the louder channel, scales both and so keeps the stereo balance. It carries
// over between calls, so a release continues across blocks.
void AudioMixer::Limit(float* out, std::size_t frames) {
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float& left = out[frame * kChannels];
        float& right = out[frame * kChannels + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        // Back up slowly, so the gain change is not heard as a click; down at once, so no sample
        // passes the ceiling.
        limiterGain_ = 1.0f - (1.0f - limiterGain_) * releaseKeep_;
        // From gain 1, a peak of 1.78 drops the gain to 0.5 and comes out at 0.89.
        if (peak * limiterGain_ > kCeiling)
            limiterGain_ = kCeiling / peak;
        left *= limiterGain_;
        right *= limiterGain_;
    }
}

}  // namespace engine
