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
        if (change.value) {
            committed_.insert_or_assign(std::string(change.key), *change.value);
        } else if (const auto found = committed_.find(change.key); found != committed_.end()) {
            committed_.erase(found);
        }
    }
}

}  // namespace engine
