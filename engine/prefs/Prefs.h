#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"

namespace engine {

class PrefsBackend;
struct PrefsOpened;

// The store's file name inside the data directory.
inline constexpr std::string_view kPrefsFileName = "prefs.sqlite3";

// The device's key-value preference store: int, float and string values by key. A write is
// visible at once; it reaches the backend, with every other pending write, in one transaction.
// When that happens follows what the write means:
//   - a game action (a purchase, a construction, a reward, a pick-up) calls Commit when it is done,
//     so its changes to money, levels, inventories and marks are stored together and at once;
//   - continuous state (play time, units carried and stored) waits for EndFrame, which commits at
//     most once every kContinuousCommitInterval of real time; pause, focus loss and quit commit at once.
// A killed game so loses at most a second of gathering and never an action, and a phone's flash
// sees one small transaction a second instead of one a frame.
//
// A commit that fails never throws: the changes stay pending and the game runs on its values in
// memory; saveProblem() says why, in a player's words, until a commit succeeds. EndFrame retries
// after a back-off that doubles from one second up to kMaxRetryInterval; an action tries at once.
class Prefs {
public:
    static constexpr Micros kContinuousCommitInterval = 1'000'000;
    static constexpr Micros kFirstRetryInterval = 1'000'000;
    static constexpr Micros kMaxRetryInterval = 30'000'000;

    // Loads every stored value at once: reads never touch the backend.
    explicit Prefs(std::unique_ptr<PrefsBackend> backend);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A store that lives in memory only (unit tests).
    static std::unique_ptr<Prefs> InMemory();
    // The store kept in the SQLite file `file`. A file that is not a readable store is moved aside
    // (never deleted) and a fresh one is made; the notice then tells where the old one went.
    // Throws PrefsError when the file cannot be opened or created at all.
    static PrefsOpened OpenFile(const std::filesystem::path& file);

    // A key holding another kind of value reads as missing.
    int GetInt(std::string_view key, int fallback = 0) const;
    // The int under `key`; none when the key is missing or holds another kind of value.
    std::optional<int> FindInt(std::string_view key) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last commit in one transaction, now. Does nothing if none.
    // True when the backend holds everything; false when it failed (see saveProblem()).
    bool Commit();
    // A game action's changes, from BeginAction to its EndAction, are committed together when the
    // outermost action ends (actions nest: a completion that pays a reward is one action).
    void BeginAction();
    void EndAction();

    // The end of a frame at real time `now`: commits when changes are pending and the last commit
    // is kContinuousCommitInterval old, or retries a failed commit once its back-off has passed.
    void EndFrame(Micros now);

    // Run before every commit that writes something: writers that keep a document in memory put
    // its current text in the store there, so each commit is one consistent picture of the game.
    // The hook runs outside any transaction and may set values. Keep the token to remove it.
    std::uint64_t AddCommitHook(std::function<void()> hook);
    void RemoveCommitHook(std::uint64_t token);

    // Why the last commit failed, in a few words ("disk full"); empty once a commit succeeded.
    const std::string& saveProblem() const;
    // The full message of that failure: the file and what the backend said.
    const std::string& saveProblemDetail() const;
    // Keys whose stored rows could not be read at open and were set aside by the backend.
    const std::vector<std::string>& setAsideKeys() const;

    std::size_t pendingChanges() const;
    std::uint64_t commitCount() const;        ///< commits that wrote something
    std::uint64_t failedCommitCount() const;  ///< commits the backend refused

private:
    void RecordFailure(std::string reason, std::string detail);

    struct State;
    std::unique_ptr<State> state_;
};

struct PrefsOpened {
    std::unique_ptr<Prefs> prefs;
    std::string notice;  ///< empty, or what happened to an unreadable file (for the player)
};

}  // namespace engine
