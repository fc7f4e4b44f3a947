#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// A device that plays nothing and opens nothing, and keeps account of what it was asked to play,
// so headless runs stay silent and tests can hear what the game did. Muted, it keeps nothing, as a
// muted sound card plays nothing.
class NullAudioDevice : public AudioDevice {
public:
    static constexpr std::size_t kKept = 1024;  ///< plays remembered in full; a long run keeps the latest

    struct PlayedSound {
        std::string clip;
        VoiceParams params;
    };

    void Play(const SoundClip& clip, const VoiceParams& params) override;
    void SetMuted(bool muted) override { muted_ = muted; }
    bool muted() const override { return muted_; }

    // The latest plays, oldest first.
    const std::deque<PlayedSound>& played() const { return played_; }
    // Every play of the clip named `clip` since the last Forget.
    int PlayCount(const std::string& clip) const;
    void Forget();

private:
    std::deque<PlayedSound> played_;
    std::map<std::string, int, std::less<>> counts_;
    bool muted_ = false;
};

}  // namespace engine
