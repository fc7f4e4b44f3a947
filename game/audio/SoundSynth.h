#pragma once

#include "engine/audio/SoundClip.h"
#include "game/audio/SoundId.h"

namespace game {

inline constexpr int kSoundSampleRate = 48000;

// The sound's own length in seconds, before any tuning.
float NaturalLength(SoundId id);
// Makes the sound in code, `length` seconds long (0: its own length): its envelopes stretch with
// the length, its pitches do not. The same arguments always give the same samples.
engine::SoundClip SynthesizeSound(SoundId id, float length = 0.0f, int sampleRate = kSoundSampleRate);

}  // namespace game
