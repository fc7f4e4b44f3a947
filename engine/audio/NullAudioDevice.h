#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// A device that plays nothing and opens nothing, and keeps a list of what it was asked to play, so
// headless runs stay silent and tests can hear what the game did. Muted, it keeps nothing, as a
// muted sound card plays nothing.
class NullAudioDevice : public AudioDevice {
public:
    struct PlayedSound {
        std::string clip;
        VoiceParams params;
    };

    void Play(const SoundClip& clip, const VoiceParams& params) override;
    void SetMuted(bool muted) override { muted_ = muted; }
    bool muted() const override { return muted_; }

    const std::vector<PlayedSound>& played() const { return played_; }
    // Plays of the clip named `clip`.
    int PlayCount(const std::string& clip) const;
    void Forget() { played_.clear(); }

private:
    std::vector<PlayedSound> played_;
    bool muted_ = false;
};

}  // namespace engine
