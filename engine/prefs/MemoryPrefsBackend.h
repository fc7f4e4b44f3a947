#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PrefsBackend.h"

namespace engine {

// Keeps the committed values in memory: a store that forgets everything when the process ends.
class MemoryPrefsBackend final : public PrefsBackend {
public:
    std::vector<PrefEntry> LoadAll() override;
    void Apply(const PrefsBatch& batch) override;

private:
    std::map<std::string, PrefValue, std::less<>> committed_;
};

}  // namespace engine
