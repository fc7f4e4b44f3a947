#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/persistence/SaveContainer.h"

namespace engine {
class Prefs;
}

namespace game {

// The last kCopies good save documents, kept in rotating keys "Studio.Save.1" to "Studio.Save.3",
// the newest named by the int under kLatestKey. A text becomes a copy only once it has been read
// back as a document, so a copy is good by construction; a copy damaged later is skipped.
class SaveCopies {
public:
    static constexpr int kCopies = 3;
    static constexpr const char* kLatestKey = "Studio.Save.latest";

    static std::string KeyOf(int slot);  ///< slot in [1, kCopies]

    struct Restored {
        std::unique_ptr<SaveContainer> container;
        std::string key;  ///< where it was found
    };

    // Stores `text` over the oldest copy when it reads back as a document and differs from the
    // newest copy. False when it does not read back (the copies are then left as they were).
    static bool Keep(engine::Prefs& prefs, const std::string& text, Progression::TimePoint now);
    // The newest copy that reads as a document, trying the others newest first; none when no copy is good.
    static std::optional<Restored> NewestGood(const engine::Prefs& prefs, Progression::TimePoint now);
};

}  // namespace game
