/*
 * Plays no sound but records each unmuted request: counts_ tallies it by clip name, while played_
 * keeps just the latest kKept, until Forget empties both.
 */
#include "engine/audio/NullAudioDevice.h"

namespace engine {

void NullAudioDevice::Play(const SoundClip& clip, const VoiceParams& params) {
    if (muted_)
        return;
    ++counts_[clip.name];
    if (played_.size() == kKept)
        played_.pop_front();
    played_.push_back({clip.name, params});
}

int NullAudioDevice::PlayCount(const std::string& clip) const {
    const auto found = counts_.find(clip);
    return found == counts_.end() ? 0 : found->second;
}

void NullAudioDevice::Forget() {
    played_.clear();
    counts_.clear();
}

}  // namespace engine
