#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundClip.h"

namespace engine {

// Where sounds go: the sound card, or nowhere at all (headless runs and tests).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The clip must outlive the device.
    virtual void Play(const SoundClip& clip, const VoiceParams& params) = 0;
    // Silences at once, playing sounds included, until unmuted.
    virtual void SetMuted(bool muted) = 0;
    virtual bool muted() const = 0;
};

}  // namespace engine
