#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteClose {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalize {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteClose>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalize>;

// Keeps the preferences in one SQLite file, table prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL,
// value), with kind one of "int", "float", "string". Each batch is one transaction in a
// write-ahead journal, so a killed process loses at most the batch being written, never half of one.
class SqlitePrefsBackend final : public PrefsBackend {
public:
    struct Opened {
        std::unique_ptr<SqlitePrefsBackend> backend;
        std::string notice;  ///< empty, or where an unreadable file was moved
    };

    // Opens `file`, creating it if missing. A file that is not a usable store (not SQLite, damaged,
    // emptied, without its table or with a table of another layout) is moved aside under
    // the first free name `<file>.unreadable-N` (with its -wal and -shm companions) and a fresh
    // store takes its place. Throws PrefsError when the file cannot be opened, created or moved.
    static Opened Open(const std::filesystem::path& file);

    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    // Rows whose kind or value this build does not understand are set aside (see SetAsideKeys).
    std::vector<PrefEntry> LoadAll() override;
    void Apply(const PrefsBatch& batch) override;
    // Such rows move, whole, to the table prefs_set_aside(key, kind, value, set_aside_at).
    std::vector<std::string> SetAsideKeys() const override { return setAside_; }

private:
    SqlitePrefsBackend(std::filesystem::path file, SqliteDatabase db);
    static std::unique_ptr<SqlitePrefsBackend> OpenReadable(const std::filesystem::path& file);
    void PrepareSchema(bool earlierStore);
    void PrepareWrites();
    void SetAside(const std::vector<std::string>& keys);
    SqliteStatement Prepare(const char* sql) const;
    void Run(sqlite3_stmt* statement, const char* what) const;
    void ApplyInTransaction(const PrefsBatch& batch);

    std::filesystem::path file_;
    SqliteDatabase db_;
    // Prepared once and reused for every batch.
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
    SqliteStatement upsertOne_;
    SqliteStatement upsertMany_;  ///< kRowsPerStatement rows at once
    SqliteStatement erase_;
    SqliteStatement eraseAll_;
    std::vector<const PrefChange*> writes_;  ///< scratch of Apply
    std::vector<std::string> setAside_;
};

}  // namespace engine
