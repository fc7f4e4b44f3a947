/*
 * Serves preferences from a map in memory and sends changes to a backend in batches. The
 * constructor fills the map; setters and deletions update it and list the touched entries as
 * dirty. Commit runs the hooks, builds a batch from that list and empties the list only on
 * success, so a failed batch is sent again together with newer changes. EndFrame supplies the time
 * and decides when continuous changes are committed, while an open action holds it back.
 */
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <exception>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PrefsBackend.h"
#include "engine/prefs/PrefsError.h"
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
    // Kinds must match first: the int 1 and the float 1.0 are different values, and
    // std::get<float>(b) below would throw on another kind.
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
    // An entry erased from the map must leave this list too, or its pointer dangles.
    std::vector<Values::pointer> dirty;  ///< changed since the commit; map nodes never move
    bool clearAll = false;
    std::uint64_t commits = 0;
    std::uint64_t failedCommits = 0;
    std::vector<std::string> setAside;

    // The commit policy, in the real time EndFrame was last given.
    Micros now = 0;
    std::optional<Micros> lastCommitAt;  ///< none before the first frame
    bool failing = false;
    // Read only while `failing` is set.
    Micros nextRetryAt = 0;
    Micros retryInterval = kFirstRetryInterval;
    std::string problem;
    std::string problemDetail;

    std::vector<std::pair<std::uint64_t, std::function<void()>>> hooks;
    std::uint64_t lastHookToken = 0;
    // Set while hooks run, so a Commit made by a hook does not start them again.
    bool inHooks = false;
    // BeginAction calls still open; above 0, EndFrame does not commit.
    int actionDepth = 0;

    // A tombstone reads as missing, though its slot is still in the map.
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
            // A tombstone keeps its old value, so the check above also needs `present`: after
            // deleting a 5, setting 5 again must revive the slot, not return early.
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
        // The key holds an int or a float, so there is no string buffer to reuse and Set replaces
        // the whole value.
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
        // Only marked, not erased: the commit still needs the key to write the deletion, and
        // `dirty` may already point at this node.
        found->second.present = false;
        MarkDirty(*found);
    }

    // The flag lists each entry once, which keeps the batch's promise of one change per key. A key
    // set 60 times between commits is written once, with its last value.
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
            // Erasing one node leaves the others in place, so the pointers still to be visited
            // stay valid.
            if (!entry->second.present)
                values.erase(values.find(entry->first));
        }
        dirty.clear();
        clearAll = false;
    }
};

Prefs::Prefs(std::unique_ptr<PrefsBackend> backend) : state_(std::make_unique<State>()) {
    state_->backend = std::move(backend);
    // Loaded slots start out not dirty, so opening a store writes nothing back.
    for (PrefEntry& entry : state_->backend->LoadAll()) {
        state_->values.insert_or_assign(std::move(entry.key), State::Slot{std::move(entry.value)});
    }
    // Asked after LoadAll, since reading the rows is what finds the unreadable ones.
    state_->setAside = state_->backend->SetAsideKeys();
}

// Defined here, where State is complete, as unique_ptr needs. It does not commit: changes still
// pending are dropped.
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

std::optional<int> Prefs::FindInt(std::string_view key) const {
    const int* value = state_->FindValue<int>(key);
    return value ? std::optional<int>(*value) : std::nullopt;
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
    // These pointers refer to the nodes just erased, so both containers are emptied together.
    // `clearAll` stands in for the lost tombstones, and later writes are applied after the wipe.
    state_->dirty.clear();
    state_->clearAll = true;
}

bool Prefs::Commit() {
    State& state = *state_;
    // Hooks run before the test for pending changes, because a hook's own write may be the only
    // one. A Commit called from a hook skips this block but still writes.
    if (!state.inHooks) {
        state.inHooks = true;
        // By index: a hook may add or remove hooks.
        for (std::size_t i = 0; i < state.hooks.size(); ++i) {
            // Copied, because adding or removing hooks could move or destroy the stored function
            // while it runs.
            const std::function<void()> hook = state.hooks[i].second;
            hook();
        }
        state.inHooks = false;
    }
    // Uses the time of the latest EndFrame and is set even when nothing is written or the write
    // fails, so each attempt restarts the continuous interval.
    state.lastCommitAt = state.now;
    if (!state.clearAll && state.dirty.empty())
        return true;

    PrefsBatch batch;
    batch.clearAll = state.clearAll;
    batch.changes.reserve(state.dirty.size());
    for (const State::Values::pointer entry : state.dirty) {
        // The batch borrows keys and values from the map, so the map must not change until Apply
        // returns.
        batch.changes.push_back({entry->first, entry->second.present ? &entry->second.value : nullptr});
    }
    try {
        state.backend->Apply(batch);
    } catch (const PrefsError& error) {
        // `dirty` and `clearAll` are left as they were, so the next attempt carries the same
        // changes.
        RecordFailure(error.reason(), error.what());
        return false;
    } catch (const std::exception& error) {
        RecordFailure("a write error", error.what());
        return false;
    }
    state.ForgetCommitted();
    ++state.commits;
    state.failing = false;
    state.retryInterval = kFirstRetryInterval;
    state.problem.clear();
    state.problemDetail.clear();
    return true;
}

// Sets the next retry, then doubles the wait: failures in a row wait 1, 2, 4, 8, 16 and then 30
// seconds, as 32 is over the cap. A failed commit from an action lengthens the wait too.
void Prefs::RecordFailure(std::string reason, std::string detail) {
    State& state = *state_;
    ++state.failedCommits;
    state.failing = true;
    state.problem = std::move(reason);
    state.problemDetail = std::move(detail);
    state.nextRetryAt = state.now + state.retryInterval;
    state.retryInterval = std::min(state.retryInterval * 2, kMaxRetryInterval);
}

void Prefs::BeginAction() {
    ++state_->actionDepth;
}

void Prefs::EndAction() {
    // An EndAction without a BeginAction is ignored. The outermost one commits without waiting for
    // a retry's back-off.
    if (state_->actionDepth > 0 && --state_->actionDepth == 0)
        Commit();
}

void Prefs::EndFrame(Micros now) {
    State& state = *state_;
    // Stored even during an action, since the Commit that ends it reads this time.
    state.now = now;
    if (state.actionDepth > 0)
        return;  // half an action is never stored
    if (!state.lastCommitAt) {
        // The first frame starts the clock: the first continuous commit comes a second later.
        state.lastCommitAt = now;
        return;
    }
    // After a failure the back-off replaces the one-second rule: a first failure at 5,000,000 is
    // retried from 6,000,000 on.
    if (state.failing) {
        if (now >= state.nextRetryAt)
            Commit();
        return;
    }
    // With the last commit at 2,000,000, a frame at 2,999,999 waits and one at 3,000,000 commits.
    if (now - *state.lastCommitAt >= kContinuousCommitInterval)
        Commit();
}

std::uint64_t Prefs::AddCommitHook(std::function<void()> hook) {
    // Tokens start at 1 and are not reused, so an old token cannot remove a newer hook.
    const std::uint64_t token = ++state_->lastHookToken;
    state_->hooks.emplace_back(token, std::move(hook));
    return token;
}

void Prefs::RemoveCommitHook(std::uint64_t token) {
    auto& hooks = state_->hooks;
    hooks.erase(
        std::remove_if(hooks.begin(), hooks.end(), [token](const auto& hook) { return hook.first == token; }),
        hooks.end());
}

const std::string& Prefs::saveProblem() const {
    return state_->problem;
}

const std::string& Prefs::saveProblemDetail() const {
    return state_->problemDetail;
}

const std::vector<std::string>& Prefs::setAsideKeys() const {
    return state_->setAside;
}

std::uint64_t Prefs::failedCommitCount() const {
    return state_->failedCommits;
}

std::size_t Prefs::pendingChanges() const {
    // A wipe counts as one change however many keys it removed: DeleteAll and then two new keys
    // give 3.
    return state_->dirty.size() + (state_->clearAll ? 1 : 0);
}

std::uint64_t Prefs::commitCount() const {
    return state_->commits;
}

}  // namespace engine
