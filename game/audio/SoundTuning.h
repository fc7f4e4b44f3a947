#pragma once

#include <array>

#include "game/audio/SoundId.h"

namespace game {

// What a designer tunes of one sound effect.
struct SoundTuning {
    float volume = 1.0f;       ///< [0, 1]
    float pitch = 1.0f;        ///< playback rate; 2 is an octave up and half as long [0.25, 4]
    float pitchJitter = 0.0f;  ///< each play's pitch varies by up to this share either way [0, 0.5]
    float length = 0.0f;       ///< seconds as made [0.06, 0.6]; 0 keeps the sound's own length
    int voices = 4;            ///< plays of it heard at once [1, 8]
};

// The whole set, by SoundId.
struct SoundsTuning {
    std::array<SoundTuning, kSoundCount> sounds{};
    float offscreenVolume = 0.4f;  ///< share of the volume of a sound whose source is off screen [0, 1]

    const SoundTuning& operator[](SoundId id) const { return sounds[static_cast<std::size_t>(id)]; }
    SoundTuning& operator[](SoundId id) { return sounds[static_cast<std::size_t>(id)]; }
};

}  // namespace game
