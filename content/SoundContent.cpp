/*
 * Reads the sound tuning from JSON into a table indexed by sound id and checks each number against
 * its range. LoadSoundsFile opens the file and passes its root to LoadSounds, which fills one
 * entry for each named sound and then makes sure that none was left out. A failed check calls Fail
 * on the field concerned.
 */
#include "content/SoundContent.h"

#include <sstream>

#include "engine/json/ContentFile.h"

namespace content {
namespace {

using engine::JsonField;

template <class T>
T InRange(const JsonField& field, T low, T high) {
    // AtLeast covers the lower bound and the test below the upper one; both are inclusive, so a
    // volume of 1.0 passes and 1.01 does not.
    const T value = field.AtLeast(low);
    if (value > high) {
        std::ostringstream reason;
        reason << "must be <= " << high;
        field.Fail(reason.str());
    }
    return value;
}

std::string SoundNames() {
    std::string names;
    for (const std::string_view name : game::kSoundNames) {
        if (!names.empty())
            names += ", ";
        names += name;
    }
    return names;
}

game::SoundTuning LoadSound(const JsonField& sound) {
    game::SoundTuning tuning;
    tuning.volume = InRange(sound["volume"], 0.0f, 1.0f);
    tuning.pitch = InRange(sound["pitch"], 0.25f, 4.0f);
    tuning.pitchJitter = InRange(sound["pitchJitter"], 0.0f, 0.5f);
    tuning.length = InRange(sound["length"], 0.06f, 0.6f);
    // Optional: without it the default of SoundTuning stays.
    if (const auto voices = sound.Find("voices"))
        tuning.voices = InRange(*voices, 1, 8);
    return tuning;
}

}  // namespace

game::SoundsTuning LoadSounds(const JsonField& root) {
    game::SoundsTuning tuning;
    if (const auto offscreen = root.Find("offscreenVolume"))
        tuning.offscreenVolume = InRange(*offscreen, 0.0f, 1.0f);

    const JsonField sounds = root["sounds"];
    if (!sounds.json().is_object())
        sounds.Fail("expected an object of sounds by name");
    // Notes which sounds were given. Without it, a sound left out would quietly keep default
    // values.
    std::array<bool, game::kSoundCount> seen{};
    for (const auto& [name, value] : sounds.json().items()) {
        const JsonField sound = sounds[name];
        const std::optional<game::SoundId> id = game::SoundByName(name);
        if (!id)
            sound.Fail("no such sound (the sounds are " + SoundNames() + ")");
        tuning[*id] = LoadSound(sound);
        seen[static_cast<std::size_t>(*id)] = true;
    }
    // Reports the first gap only. Flags are set by id and read by name index, so kSoundNames must
    // follow the order of SoundId.
    for (std::size_t i = 0; i < game::kSoundCount; ++i) {
        if (!seen[i])
            sounds.Fail("missing \"" + std::string(game::kSoundNames[i]) + "\"");
    }
    return tuning;
}

game::SoundsTuning LoadSoundsFile(const std::filesystem::path& directory, const std::string& file) {
    const engine::ContentFile loaded = engine::ContentFile::Load(directory / file, file);
    return LoadSounds(loaded.root());
}

}  // namespace content
