/*
 * Checks how sound tuning is read from JSON: values land in the right sound, bad input is refused
 * with an exact message, and the shipped content supplies its own numbers. SoundsFile builds a
 * full document around the one entry under test, and ErrorOf turns the outcome of loading a
 * document into a string that the table of bad inputs can compare.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/GameContent.h"
#include "content/SoundContent.h"
#include "engine/json/ContentError.h"
#include "engine/json/ContentFile.h"

namespace content {
namespace {

// Every sound at the given values, with one sound's entry replaced by `chop`.
std::string SoundsFile(const std::string& chop, const std::string& extra = "") {
    std::string text = R"({"offscreenVolume": 0.5, "sounds": {"chop": )" + chop;
    // Starts at 1 because chop, the name at index 0, is already written from the argument. Were
    // chop moved in kSoundNames, it would appear twice here and another sound would be missing.
    for (std::size_t i = 1; i < game::kSoundCount; ++i) {
        text += ", \"" + std::string(game::kSoundNames[i]) +
                R"(": {"volume": 0.5, "pitch": 1, "pitchJitter": 0, "length": 0.2})";
    }
    // `extra` lands inside "sounds", after the last entry, so it must bring its own leading comma.
    // The two braces close "sounds" and the document.
    return text + extra + "}}";
}

// Only ContentError is turned into text; another exception type would escape and fail the test. A
// document that loads gives "no error", so a bad input that is wrongly accepted shows up as a
// plain mismatch.
std::string ErrorOf(const std::string& text) {
    try {
        const engine::ContentFile file = engine::ContentFile::Parse(text, "sounds.json");
        LoadSounds(file.root());
    } catch (const engine::ContentError& error) {
        return error.what();
    }
    return "no error";
}

TEST(SoundContent, ReadsEverySoundsTuning) {
    const engine::ContentFile file = engine::ContentFile::Parse(
        SoundsFile(R"({"volume": 0.7, "pitch": 1.5, "pitchJitter": 0.1, "length": 0.3, "voices": 2})"),
        "sounds.json");
    const game::SoundsTuning tuning = LoadSounds(file.root());
    EXPECT_FLOAT_EQ(tuning.offscreenVolume, 0.5f);
    const game::SoundTuning& chop = tuning[game::SoundId::Chop];
    EXPECT_FLOAT_EQ(chop.volume, 0.7f);
    EXPECT_FLOAT_EQ(chop.pitch, 1.5f);
    EXPECT_FLOAT_EQ(chop.pitchJitter, 0.1f);
    EXPECT_FLOAT_EQ(chop.length, 0.3f);
    EXPECT_EQ(chop.voices, 2);
    // Button keeps the filler length, so chop's values have not spilled into another sound.
    EXPECT_FLOAT_EQ(tuning[game::SoundId::Button].length, 0.2f);
}

TEST(SoundContent, ErrorsNameTheFileTheFieldAndTheReason) {
    // Left without its closing brace so that a case can append another field; each use has to
    // close it.
    const std::string good = R"({"volume": 0.5, "pitch": 1, "pitchJitter": 0, "length": 0.2)";
    struct Case {
        std::string text;
        const char* expected;
    };
    // The last case also fixes an order: its "sounds" is empty, yet the error names
    // offscreenVolume, so that range is checked before missing sounds are reported.
    const Case cases[] = {
        {SoundsFile(R"({"volume": 1.5, "pitch": 1, "pitchJitter": 0, "length": 0.2})"),
         "sounds.json: sounds.chop.volume: must be <= 1"},
        {SoundsFile(R"({"volume": 0.5, "pitch": 0, "pitchJitter": 0, "length": 0.2})"),
         "sounds.json: sounds.chop.pitch: must be >= 0.25"},
        {SoundsFile(R"({"volume": 0.5, "pitch": 1, "pitchJitter": 0, "length": 2})"),
         "sounds.json: sounds.chop.length: must be <= 0.6"},
        {SoundsFile(R"({"volume": 0.5, "pitch": 1, "pitchJitter": 0})"),
         "sounds.json: sounds.chop: missing \"length\""},
        {SoundsFile(R"({"volume": "loud", "pitch": 1, "pitchJitter": 0, "length": 0.2})"),
         "sounds.json: sounds.chop.volume: expected a finite number"},
        {SoundsFile(good + R"(, "voices": 0})"), "sounds.json: sounds.chop.voices: must be >= 1"},
        {SoundsFile(good + "}", ", \"chopp\": " + good + "}"),
         "sounds.json: sounds.chopp: no such sound (the sounds are chop, stoneHit, unload, coin, buildStart, "
         "buildComplete, button)"},
        {R"({"sounds": {"chop": )" + good + "}}}", "sounds.json: sounds: missing \"stoneHit\""},
        {R"({"sounds": []})", "sounds.json: sounds: expected an object of sounds by name"},
        {R"({"offscreenVolume": -1, "sounds": {}})", "sounds.json: offscreenVolume: must be >= 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.text), c.expected) << c.text;
}

TEST(SoundContent, TheShippedGameTunesItsSoundsFromItsFile) {
    const GameContent content = LoadGameContent(HEARTHOLD_CONTENT_DIR);
    const game::SoundsTuning defaults;
    // A length different from the built-in default shows that the file was really read, so the
    // shipped chop length must not be set equal to that default.
    EXPECT_NE(content.sounds[game::SoundId::Chop].length, defaults[game::SoundId::Chop].length);
    for (const game::SoundTuning& sound : content.sounds.sounds)
        EXPECT_GT(sound.volume, 0.0f);
}

}  // namespace
}  // namespace content
