#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A stored preference: an int, a float or a string (the variant's index is its kind).
using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

// One key touched since the last commit and what it holds now.
struct PrefChange {
    std::string_view key;
    const PrefValue* value;  ///< null when the key was deleted; points into the store's cache
};

// Everything one commit writes. `clearAll` runs first, so a store wiped and then written in the
// same frame ends with the new writes only.
struct PrefsBatch {
    bool clearAll = false;
    std::vector<PrefChange> changes;  ///< each key at most once
};

// Where the preference store keeps its values between runs.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    // Every entry the backend holds; read once, when the store opens.
    virtual std::vector<PrefEntry> LoadAll() = 0;
    // Applies the whole batch or, if it throws PrefsError, none of it.
    virtual void Apply(const PrefsBatch& batch) = 0;
    // Keys whose stored rows LoadAll could not read (a value of another kind than its row says, a
    // number out of range): each row was set aside where the game never writes, so a key that
    // reads as missing can be told from one that was never there.
    virtual std::vector<std::string> SetAsideKeys() const { return {}; }
};

}  // namespace engine
