#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefsBackend;
struct PrefsOpened;

// The store's file name inside the data directory.
inline constexpr std::string_view kPrefsFileName = "prefs.sqlite3";

// The device's key-value preference store: int, float and string values by key. A write is
// visible at once and reaches the backend with the other writes of its frame in one transaction
// when Commit runs (the engine calls it at the end of every frame, and at once on pause and quit).
class Prefs {
public:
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
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last commit in one transaction. Does nothing if none.
    // Throws PrefsError if the backend fails; the changes then stay pending for the next commit.
    void Commit();
    std::size_t pendingChanges() const;
    std::uint64_t commitCount() const;  ///< commits that wrote something

private:
    struct State;
    std::unique_ptr<State> state_;
};

struct PrefsOpened {
    std::unique_ptr<Prefs> prefs;
    std::string notice;  ///< empty, or what happened to an unreadable file (for the player)
};

}  // namespace engine
