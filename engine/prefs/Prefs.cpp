#include "engine/prefs/Prefs.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PrefsBackend.h"
#include "engine/prefs/SqlitePrefsBackend.h"

namespace engine {
namespace {

// Lets the maps be searched with a string_view without building a std::string per read.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// Bitwise for floats: -0 and 0 are different values to store, and a NaN equals itself.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index())
        return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

// `values` holds what the backend will hold once the pending changes are committed, plus a
// tombstone for each key deleted since the last commit.
struct Prefs::State {
    struct Slot {
        PrefValue value;
        bool present = true;  ///< false: deleted, kept until the commit writes the deletion
        bool dirty = false;   ///< listed in `dirty`
    };
    using Values = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

    std::unique_ptr<PrefsBackend> backend;
    Values values;
    std::vector<Values::pointer> dirty;  ///< changed since the commit; map nodes never move
    bool clearAll = false;
    std::uint64_t commits = 0;

    const Slot* Find(std::string_view key) const {
        const auto found = values.find(key);
        return found == values.end() || !found->second.present ? nullptr : &found->second;
    }

    template <class T>
    const T* FindValue(std::string_view key) const {
        const Slot* slot = Find(key);
        return slot ? std::get_if<T>(&slot->value) : nullptr;
    }

    void Set(std::string_view key, PrefValue value) {
        auto found = values.find(key);
        if (found == values.end()) {
            found = values.emplace(std::string(key), Slot{std::move(value)}).first;
        } else {
            Slot& slot = found->second;
            // Rewriting an unchanged value (a record saved every frame) costs no SQL.
            if (slot.present && SameValue(slot.value, value))
                return;
            slot.value = std::move(value);
            slot.present = true;
        }
        MarkDirty(*found);
    }

    // Strings are written in place: the save document is hundreds of kilobytes and saved often,
    // and reusing its buffer spares a fresh allocation (and its page faults) every time.
    void SetText(std::string_view key, std::string_view text) {
        const auto found = values.find(key);
        if (found == values.end()) {
            Set(key, std::string(text));
            return;
        }
        Slot& slot = found->second;
        std::string* stored = std::get_if<std::string>(&slot.value);
        if (!stored) {
            Set(key, std::string(text));
            return;
        }
        if (slot.present && *stored == text)
            return;
        stored->assign(text);
        slot.present = true;
        MarkDirty(*found);
    }

    void Delete(std::string_view key) {
        const auto found = values.find(key);
        if (found == values.end() || !found->second.present)
            return;
        found->second.present = false;
        MarkDirty(*found);
    }

    void MarkDirty(Values::value_type& entry) {
        if (entry.second.dirty)
            return;
        entry.second.dirty = true;
        dirty.push_back(&entry);
    }

    // After a commit: the tombstones have done their work.
    void ForgetCommitted() {
        for (Values::pointer entry : dirty) {
            entry->second.dirty = false;
            if (!entry->second.present)
                values.erase(values.find(entry->first));
        }
        dirty.clear();
        clearAll = false;
    }
};

Prefs::Prefs(std::unique_ptr<PrefsBackend> backend) : state_(std::make_unique<State>()) {
    state_->backend = std::move(backend);
    for (PrefEntry& entry : state_->backend->LoadAll()) {
        state_->values.insert_or_assign(std::move(entry.key), State::Slot{std::move(entry.value)});
    }
}

Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::InMemory() {
    return std::make_unique<Prefs>(std::make_unique<MemoryPrefsBackend>());
}

PrefsOpened Prefs::OpenFile(const std::filesystem::path& file) {
    SqlitePrefsBackend::Opened opened = SqlitePrefsBackend::Open(file);
    return {std::make_unique<Prefs>(std::move(opened.backend)), std::move(opened.notice)};
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    const int* value = state_->FindValue<int>(key);
    return value ? *value : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    const float* value = state_->FindValue<float>(key);
    return value ? *value : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = state_->FindValue<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) {
    state_->Set(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    state_->Set(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    state_->SetText(key, value);
}

bool Prefs::HasKey(std::string_view key) const {
    return state_->Find(key) != nullptr;
}

void Prefs::DeleteKey(std::string_view key) {
    state_->Delete(key);
}

void Prefs::DeleteAll() {
    state_->values.clear();
    state_->dirty.clear();
    state_->clearAll = true;
}

void Prefs::Commit() {
    State& state = *state_;
    if (!state.clearAll && state.dirty.empty())
        return;

    PrefsBatch batch;
    batch.clearAll = state.clearAll;
    batch.changes.reserve(state.dirty.size());
    for (const State::Values::pointer entry : state.dirty) {
        batch.changes.push_back({entry->first, entry->second.present ? &entry->second.value : nullptr});
    }
    state.backend->Apply(batch);
    state.ForgetCommitted();
    ++state.commits;
}

std::size_t Prefs::pendingChanges() const {
    return state_->dirty.size() + (state_->clearAll ? 1 : 0);
}

std::uint64_t Prefs::commitCount() const {
    return state_->commits;
}

}  // namespace engine
