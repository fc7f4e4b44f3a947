#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/prefs/PrefsBackend.h"

namespace engine {

// Keeps the committed values in memory: a store that forgets everything when the process ends.
class MemoryPrefsBackend final : public PrefsBackend {
public:
    std::vector<PrefEntry> LoadAll() override;
    void Apply(const PrefsBatch& batch) override;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> committed_;
};

}  // namespace engine
