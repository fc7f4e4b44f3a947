/*
 * Keeps committed preferences in a hash map: LoadAll copies them out, and Apply wipes the map if
 * asked before it makes the batch's changes.
 */
#include "engine/prefs/MemoryPrefsBackend.h"

namespace engine {

std::vector<PrefEntry> MemoryPrefsBackend::LoadAll() {
    std::vector<PrefEntry> entries;
    entries.reserve(committed_.size());
    for (const auto& [key, value] : committed_)
        entries.push_back({key, value});
    return entries;
}

void MemoryPrefsBackend::Apply(const PrefsBatch& batch) {
    if (batch.clearAll)
        committed_.clear();
    for (const PrefChange& change : batch.changes) {
        const auto found = committed_.find(change.key);
        // A null value is a deletion. The key may be absent, as when it was set and deleted
        // between two commits.
        if (!change.value) {
            if (found != committed_.end())
                committed_.erase(found);
        } else if (found != committed_.end()) {
            found->second = *change.value;
        } else {
            committed_.emplace(std::string(change.key), *change.value);
        }
    }
}

}  // namespace engine
