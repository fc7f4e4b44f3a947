#include "engine/prefs/Prefs.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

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

// `values` always holds what the backend will hold once the pending changes are committed.
struct Prefs::State {
    std::unique_ptr<PrefsBackend> backend;
    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty;  ///< keys changed since the commit
    bool clearAll = false;
    std::uint64_t commits = 0;

    template <class T>
    const T* Find(std::string_view key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : std::get_if<T>(&found->second);
    }

    void Set(std::string_view key, PrefValue value) {
        const auto found = values.find(key);
        if (found != values.end()) {
            // Rewriting an unchanged value (a record saved every frame) costs no SQL.
            if (SameValue(found->second, value))
                return;
            found->second = std::move(value);
        } else {
            values.emplace(std::string(key), std::move(value));
        }
        MarkDirty(key);
    }

    void MarkDirty(std::string_view key) {
        if (!dirty.contains(key))
            dirty.emplace(key);
    }
};

Prefs::Prefs(std::unique_ptr<PrefsBackend> backend) : state_(std::make_unique<State>()) {
    state_->backend = std::move(backend);
    for (PrefEntry& entry : state_->backend->LoadAll()) {
        state_->values.insert_or_assign(std::move(entry.key), std::move(entry.value));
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
    const int* value = state_->Find<int>(key);
    return value ? *value : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    const float* value = state_->Find<float>(key);
    return value ? *value : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = state_->Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) {
    state_->Set(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    state_->Set(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    state_->Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) const {
    return state_->values.find(key) != state_->values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    const auto found = state_->values.find(key);
    if (found == state_->values.end())
        return;
    state_->values.erase(found);
    state_->MarkDirty(key);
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
    for (const std::string& key : state.dirty) {
        const auto found = state.values.find(key);
        batch.changes.push_back({key, found == state.values.end() ? nullptr : &found->second});
    }
    state.backend->Apply(batch);

    state.dirty.clear();
    state.clearAll = false;
    ++state.commits;
}

std::size_t Prefs::pendingChanges() const {
    return state_->dirty.size() + (state_->clearAll ? 1 : 0);
}

std::uint64_t Prefs::commitCount() const {
    return state_->commits;
}

}  // namespace engine
