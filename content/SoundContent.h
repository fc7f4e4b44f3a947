#pragma once

#include <filesystem>
#include <string>

#include "engine/json/JsonField.h"
#include "game/audio/SoundTuning.h"

namespace content {

// The tuning of the game's sound effects: every sound listed by name with its volume, pitch,
// pitch jitter, length and voices, and the volume of sounds whose source is off screen. Throws
// engine::ContentError naming the file, the field and the reason.
game::SoundsTuning LoadSounds(const engine::JsonField& root);
game::SoundsTuning LoadSoundsFile(const std::filesystem::path& directory, const std::string& file);

}  // namespace content
