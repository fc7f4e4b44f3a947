#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

// How one play of a clip sounds.
struct VoiceParams {
    static constexpr int kDefaultVoicesOfClip = 4;

    float volume = 1.0f;                         ///< linear gain [>= 0]
    float pitch = 1.0f;                          ///< playback rate: 2 is an octave up and half as long [> 0]
    float pan = 0.0f;                            ///< -1 left, 0 centre, 1 right
    int maxVoicesOfClip = kDefaultVoicesOfClip;  ///< plays of this clip heard at once [>= 1]
};

// Sums a fixed pool of voices into interleaved stereo float frames. The game thread asks for plays;
// the audio thread mixes. They meet only in a lock-free queue and one atomic flag, and mixing
// never allocates, so the callback cannot stall on the game.
//
// A crowd of identical plays (twenty villagers chopping) must not grow into a roar: a clip has at
// most maxVoicesOfClip voices (a new play takes over its oldest), plays of one clip that start
// within kRetriggerSeconds of each other are heard as one, and a limiter with instant attack and a
// smooth release keeps the sum under kCeiling.
class AudioMixer {
public:
    static constexpr int kVoiceCount = 32;
    static constexpr int kChannels = 2;
    static constexpr double kRetriggerSeconds = 0.03;
    static constexpr float kCeiling = 0.89f;  ///< about -1 dB below full scale
    static constexpr double kReleaseSeconds = 0.12;
    static constexpr std::size_t kQueueCapacity = 128;

    explicit AudioMixer(int outputRate = 48000);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // --- game thread -----------------------------------------------------------------------
    // Queues a play for the next mix. Refused (false) while muted, for an empty clip and when the
    // queue is full; the clip must outlive the mixer.
    bool Play(const SoundClip& clip, const VoiceParams& params);
    // Muting stops every voice at the next mix and refuses plays until unmuted.
    void SetMuted(bool muted) { muted_.store(muted, std::memory_order_release); }
    bool muted() const { return muted_.load(std::memory_order_acquire); }

    // --- audio thread ----------------------------------------------------------------------
    // Overwrites `interleaved` (left, right, left, ...) with the next frames.
    void Mix(std::span<float> interleaved);
    int activeVoices() const;
    int outputRate() const { return outputRate_; }

private:
    struct Command {
        const SoundClip* clip = nullptr;
        VoiceParams params;
    };
    struct Voice {
        const SoundClip* clip = nullptr;  ///< null: free
        std::uint64_t position = 0;       ///< in the clip's samples, fixed point 32.32
        std::uint64_t step = 0;           ///< clip samples per output frame, fixed point 32.32
        float left = 0.0f;
        float right = 0.0f;
        std::uint64_t startFrame = 0;
    };

    void Start(const Command& command);
    Voice& VoiceFor(const SoundClip& clip, int maxOfClip);
    static void MixVoice(Voice& voice, float* out, std::size_t frames);
    void Limit(float* out, std::size_t frames);

    int outputRate_;
    std::uint64_t retriggerFrames_;
    float releaseKeep_;  ///< share of the limiter's remaining reduction kept after one frame
    std::atomic<bool> muted_{false};
    SpscQueue<Command, kQueueCapacity> commands_;

    // Audio thread only.
    std::array<Voice, kVoiceCount> voices_{};
    std::uint64_t framesMixed_ = 0;
    float limiterGain_ = 1.0f;
};

}  // namespace engine
