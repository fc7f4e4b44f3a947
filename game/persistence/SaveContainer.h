#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/persistence/SaveRecords.h"

namespace engine {
class Prefs;
}

namespace game {

// The saved game: one JSON document under "Studio.Save" in the preference store.
class SaveContainer {
public:
    static constexpr const char* kStorageKey = "Studio.Save";

    // A container with the defaults of a new game, created at `now`.
    SaveContainer(std::string appVersion, Progression::TimePoint now);

    std::string appVersion;
    bool noads = false;
    bool isGdprAccepted = true;
    bool listenToGdprEvent = true;
    bool isFirstLaunch = true;
    Settings settings;
    Progression progression;

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
        field("appVersion", self.appVersion);
        field("noads", self.noads);
        field("isGdprAccepted", self.isGdprAccepted);
        field("listenToGdprEvent", self.listenToGdprEvent);
        field("isFirstLaunch", self.isFirstLaunch);
        field("settings", self.settings);
        field("progression", self.progression);
    }

    static constexpr std::size_t kMaxDocumentBytes = 1u << 20;  ///< a longer text is not read
    static constexpr int kMaxDepth = 64;                        ///< nor one nested deeper

    // The compact JSON form of the whole document.
    std::string ToJson() const;
    // Reads a stored document: keys match exactly, else ignoring letter case; missing keys keep the
    // defaults of a new container, unknown ones are ignored. Null (with `error` set to the reason)
    // when the text is not such a document: over kMaxDocumentBytes or kMaxDepth, not JSON, a key
    // given twice, or a known key holding a value of the wrong type or out of its range. A date
    // that cannot be read, or that lies outside the years 2000 to 2200, reads as absent.
    static std::unique_ptr<SaveContainer> FromJson(std::string_view text, Progression::TimePoint now,
                                                   std::string* error);

    void Save(engine::Prefs& prefs) const;
    static std::unique_ptr<SaveContainer> Load(const engine::Prefs& prefs, Progression::TimePoint now,
                                               std::string* error);
};

// ISO 8601 local date and time with fractional seconds and UTC offset,
// e.g. "2026-12-23T07:46:13.1234560+01:00".
std::string FormatLocalDateTime(Progression::TimePoint time);
// Reads that form back (any offset); false when the text is not in it or names a year outside
// 2000 to 2200 (no saved game was made before, and a later one is damage).
bool ParseDateTime(std::string_view text, Progression::TimePoint* time);

}  // namespace game
