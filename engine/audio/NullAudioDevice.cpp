#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace engine {

void NullAudioDevice::Play(const SoundClip& clip, const VoiceParams& params) {
    if (!muted_)
        played_.push_back({clip.name, params});
}

int NullAudioDevice::PlayCount(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&clip](const PlayedSound& sound) { return sound.clip == clip; }));
}

}  // namespace engine
