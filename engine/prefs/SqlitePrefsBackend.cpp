#include "engine/prefs/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/prefs/PrefsError.h"

namespace engine {
namespace {

// A reason to move the file aside: it is not a SQLite database, it is damaged, or its table
// cannot hold our values. Every other failure (permissions, a full disk, a lock) leaves it alone.
class UnreadableFile : public PrefsError {
public:
    explicit UnreadableFile(const std::string& message) : PrefsError(message, "the store is damaged") {}
};

// Another program holding the file for a moment should not fail a commit; one holding it longer
// fails it, and the store retries later rather than stalling the frame.
constexpr int kBusyTimeoutMs = 100;

// Rows written by one statement: the cost of a step is shared by all of them. Far below SQLite's
// limit on parameters (3 a row).
constexpr std::size_t kRowsPerStatement = 64;

// The journal's companions travel with the file they belong to, so a moved file still opens whole.
constexpr std::array<std::string_view, 2> kCompanionSuffixes = {"-wal", "-shm"};

constexpr std::string_view kIntKind = "int";
constexpr std::string_view kFloatKind = "float";
constexpr std::string_view kStringKind = "string";

bool MeansUnreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// What went wrong, in the words the player's warning uses.
std::string PlayerReason(sqlite3* db, int code) {
    const int primary = code & 0xff;
    const int error = db ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_FULL || error == ENOSPC || error == EDQUOT)
        return "disk full";
    if (primary == SQLITE_READONLY || error == EROFS || error == EACCES || error == EPERM)
        return "the store is read-only";
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return "the store is locked by another program";
    if (primary == SQLITE_IOERR && error != 0)
        return std::string("a write error (") + std::strerror(error) + ")";
    return "a write error";
}

std::string Reason(sqlite3* db, int code) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int primary = code & 0xff;
    if (db && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR)) {
        if (const int error = sqlite3_system_errno(db); error != 0) {
            reason += std::string(" (") + std::strerror(error) + ")";
        }
    }
    return reason;
}

[[noreturn]] void Fail(sqlite3* db, int code, const std::filesystem::path& file, std::string_view what) {
    if (MeansUnreadable(code))
        throw UnreadableFile(Reason(db, code));
    throw PrefsError(
        "preference file " + file.string() + ": cannot " + std::string(what) + ": " + Reason(db, code),
        PlayerReason(db, code));
}

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

bool NameIsFree(const std::filesystem::path& path) {
    if (Exists(path))
        return false;
    for (const std::string_view suffix : kCompanionSuffixes) {
        if (Exists(WithSuffix(path, suffix)))
            return false;
    }
    return true;
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        throw PrefsError("preference file " + from.string() + " is unreadable and cannot be moved to " +
                         to.string() + ": " + error.message());
    }
}

std::filesystem::path MoveAside(const std::filesystem::path& file) {
    int number = 1;
    while (!NameIsFree(WithSuffix(file, ".unreadable-" + std::to_string(number))))
        ++number;
    const std::filesystem::path target = WithSuffix(file, ".unreadable-" + std::to_string(number));
    Rename(file, target);
    for (const std::string_view suffix : kCompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        if (Exists(companion))
            Rename(companion, WithSuffix(target, suffix));
    }
    return target;
}

// Without a copy: every text bound outlives the step that uses it, and each step resets its
// statement. Never a null pointer, which SQLite would store as NULL rather than as empty text.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

// Row `row` of an upsert statement: its key, kind and value parameters.
void BindRow(sqlite3_stmt* statement, int row, const PrefChange& change) {
    const int first = 3 * row + 1;
    BindText(statement, first, change.key);
    if (const int* number = std::get_if<int>(change.value)) {
        BindText(statement, first + 1, kIntKind);
        sqlite3_bind_int64(statement, first + 2, *number);
    } else if (const float* real = std::get_if<float>(change.value)) {
        BindText(statement, first + 1, kFloatKind);
        sqlite3_bind_double(statement, first + 2, *real);
    } else {
        BindText(statement, first + 1, kStringKind);
        BindText(statement, first + 2, std::get<std::string>(*change.value));
    }
}

std::string UpsertSql(std::size_t rows) {
    std::string sql = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, ?, ?)";
    for (std::size_t row = 1; row < rows; ++row)
        sql += ", (?, ?, ?)";
    return sql;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text)
        return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// A row's value as this build understands it, or nothing.
std::optional<PrefValue> DecodeValue(sqlite3_stmt* statement) {
    const std::string_view kind = ColumnText(statement, 1);
    const int type = sqlite3_column_type(statement, 2);
    if (kind == kIntKind && type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return {};
        return PrefValue(static_cast<int>(value));
    }
    if (kind == kFloatKind) {
        // SQLite stores a NaN as NULL.
        if (type == SQLITE_NULL)
            return PrefValue(std::numeric_limits<float>::quiet_NaN());
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
            return PrefValue(static_cast<float>(sqlite3_column_double(statement, 2)));
        }
        return {};
    }
    if (kind == kStringKind && type == SQLITE_TEXT)
        return PrefValue(std::string(ColumnText(statement, 2)));
    return {};
}

SqliteStatement PrepareOn(sqlite3* db, const std::filesystem::path& file, const char* sql,
                          unsigned flags = 0) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, flags, &statement, nullptr);
    SqliteStatement prepared(statement);
    if (code != SQLITE_OK)
        Fail(db, code, file, "prepare a statement");
    return prepared;
}

// The file is small and read once, so a full page check costs little; it catches truncation, and
// a garbage file fails at this first read.
void CheckPages(sqlite3* db, const std::filesystem::path& file) {
    const SqliteStatement check = PrepareOn(db, file, "PRAGMA quick_check(1)");
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW)
        Fail(db, code, file, "check the file");
    if (const std::string_view verdict = ColumnText(check.get(), 0); verdict != "ok") {
        throw UnreadableFile("damaged: " + std::string(verdict));
    }
}

// False when there is no prefs table; throws UnreadableFile when there is one we cannot use.
bool HasPrefsTable(sqlite3* db, const std::filesystem::path& file) {
    const SqliteStatement columns = PrepareOn(db, file, "SELECT name, pk FROM pragma_table_info('prefs')");
    int rows = 0;
    int named = 0;
    int primaryColumns = 0;
    bool keyIsPrimary = false;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const std::string_view name = ColumnText(columns.get(), 0);
        const bool primary = sqlite3_column_int(columns.get(), 1) > 0;
        ++rows;
        if (name == "key" || name == "kind" || name == "value")
            ++named;
        if (primary)
            ++primaryColumns;
        if (primary && name == "key")
            keyIsPrimary = true;
    }
    if (code != SQLITE_DONE)
        Fail(db, code, file, "read the table layout");
    if (rows == 0)
        return false;
    // Writes replace by key, which needs the key to be the table's one primary key.
    if (named != 3 || !keyIsPrimary || primaryColumns != 1) {
        throw UnreadableFile("its prefs table has another layout");
    }
    return true;
}

// Characters that would end the path part of an SQLite URI.
std::string UriPath(const std::filesystem::path& file) {
    std::string escaped;
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            escaped += '%';
            escaped += kHex[static_cast<unsigned char>(c) >> 4];
            escaped += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Judges an existing file without changing a byte of it or of its companions: an ordinary
// connection would recover, rewrite and on closing delete the journal of a file we may have to
// move aside, losing what it holds. An immutable connection reads the main file alone.
// 0 for anything but a regular file: a directory in the store's place fails at opening instead.
std::uintmax_t SizeOf(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return 0;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// True when `file` holds a store from an earlier run (which must then have its table).
bool InspectUntouched(const std::filesystem::path& file) {
    if (!Exists(file))
        return false;
    // The game writes the file as soon as it makes it, so an empty one was emptied; with no
    // journal beside it there is nothing to read.
    if (std::error_code error; std::filesystem::is_regular_file(file, error) && SizeOf(file) == 0) {
        if (SizeOf(WithSuffix(file, "-wal")) == 0)
            throw UnreadableFile("it is empty");
        return false;
    }
    sqlite3* raw = nullptr;
    const std::string uri = "file:" + UriPath(file) + "?immutable=1";
    const int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const SqliteDatabase db(raw);
    if (code != SQLITE_OK)
        Fail(db.get(), code, file, "open");
    CheckPages(db.get(), file);
    HasPrefsTable(db.get(), file);
    return true;
}
}  // namespace

void SqliteClose::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SqliteFinalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefsBackend::Opened SqlitePrefsBackend::Open(const std::filesystem::path& file) {
    std::string reason;
    try {
        return {OpenReadable(file), {}};
    } catch (const UnreadableFile& unreadable) {
        reason = unreadable.what();
    }
    const std::filesystem::path moved = MoveAside(file);
    try {
        return {OpenReadable(file), "The preference file " + file.string() + " could not be read (" + reason +
                                        "); it was moved to " + moved.string() +
                                        " and a new, empty one was started."};
    } catch (const UnreadableFile& unreadable) {
        throw PrefsError("preference file " + file.string() +
                         ": a new file cannot be read either: " + unreadable.what());
    }
}

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::OpenReadable(const std::filesystem::path& file) {
    const bool earlierStore = InspectUntouched(file);
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(
        file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteDatabase db(raw);
    if (code != SQLITE_OK)
        Fail(db.get(), code, file, "open");
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    std::unique_ptr<SqlitePrefsBackend> backend(new SqlitePrefsBackend(file, std::move(db)));
    backend->PrepareSchema(earlierStore);
    return backend;
}

SqlitePrefsBackend::SqlitePrefsBackend(std::filesystem::path file, SqliteDatabase db)
    : file_(std::move(file)), db_(std::move(db)) {}

SqlitePrefsBackend::~SqlitePrefsBackend() = default;

void SqlitePrefsBackend::PrepareSchema(bool earlierStore) {
    // Once more, now through the journal, which the inspection could not see.
    CheckPages(db_.get(), file_);
    const bool hasTable = HasPrefsTable(db_.get(), file_);
    // The table is made with the file, so a store of an earlier run without one lost it.
    if (earlierStore && !hasTable)
        throw UnreadableFile("it holds no prefs table");
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        // Readable but not writable: the game runs on what it holds, and every commit says why not.
        if (!hasTable)
            throw PrefsError("preference file " + file_.string() + " is read-only and has no table yet",
                             "the store is read-only");
        PrepareWrites();
        return;
    }

    // Small pages for a new file: a commit rewrites every page it touches, and most commits
    // change a few short rows. (The size of an existing file stays as it is.)
    if (!hasTable)
        Run(PrepareOn(db_.get(), file_, "PRAGMA page_size=1024").get(), "set the page size");
    const SqliteStatement journal = PrepareOn(db_.get(), file_, "PRAGMA journal_mode=WAL");
    if (sqlite3_step(journal.get()) != SQLITE_ROW || ColumnText(journal.get(), 0) != "wal") {
        Fail(db_.get(), sqlite3_errcode(db_.get()), file_, "use a write-ahead journal");
    }
    // In WAL mode NORMAL syncs at checkpoints only: a committed frame survives the process being
    // killed (it is in the journal), and a power cut can lose the last frames but never tears one.
    // FULL would add a flush to storage at the end of every frame.
    Run(PrepareOn(db_.get(), file_, "PRAGMA synchronous=NORMAL").get(), "set synchronous mode");
    if (!hasTable) {
        Run(PrepareOn(db_.get(), file_,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value) WITHOUT ROWID")
                .get(),
            "create the table");
    }

    PrepareWrites();
}

void SqlitePrefsBackend::PrepareWrites() {
    upsertOne_ = Prepare(UpsertSql(1).c_str());
    upsertMany_ = Prepare(UpsertSql(kRowsPerStatement).c_str());
    erase_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    eraseAll_ = Prepare("DELETE FROM prefs");
}

// Statements kept for the store's life are marked persistent, so SQLite lays them out for reuse.
SqliteStatement SqlitePrefsBackend::Prepare(const char* sql) const {
    return PrepareOn(db_.get(), file_, sql, SQLITE_PREPARE_PERSISTENT);
}

void SqlitePrefsBackend::Run(sqlite3_stmt* statement, const char* what) const {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (code != SQLITE_DONE && code != SQLITE_ROW)
        Fail(db_.get(), code, file_, what);
}

std::vector<PrefEntry> SqlitePrefsBackend::LoadAll() {
    const SqliteStatement select = PrepareOn(db_.get(), file_, "SELECT key, kind, value FROM prefs");
    std::vector<PrefEntry> entries;
    std::vector<std::string> unreadable;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        // The table is WITHOUT ROWID, whose key can never be NULL.
        std::optional<PrefValue> value = DecodeValue(select.get());
        if (value) {
            entries.push_back({std::string(ColumnText(select.get(), 0)), std::move(*value)});
        } else {
            unreadable.emplace_back(ColumnText(select.get(), 0));
        }
    }
    if (code != SQLITE_DONE)
        Fail(db_.get(), code, file_, "read the preferences");
    if (!unreadable.empty())
        SetAside(unreadable);
    setAside_ = std::move(unreadable);
    return entries;
}

// Rows the game cannot read would be overwritten by its next write of the same key, losing what
// they hold: they move to a table of their own, whole, with the time they were moved.
void SqlitePrefsBackend::SetAside(const std::vector<std::string>& keys) {
    if (sqlite3_db_readonly(db_.get(), "main") == 1)
        return;  // nothing will be written over them either
    Run(PrepareOn(db_.get(), file_,
                  "CREATE TABLE IF NOT EXISTS prefs_set_aside(key, kind, value, set_aside_at TEXT NOT NULL)")
            .get(),
        "make room for unreadable preferences");
    Run(begin_.get(), "begin setting unreadable preferences aside");
    try {
        const SqliteStatement copy = PrepareOn(
            db_.get(), file_,
            "INSERT INTO prefs_set_aside SELECT key, kind, value, datetime('now') FROM prefs WHERE key = ?1");
        const SqliteStatement erase = PrepareOn(db_.get(), file_, "DELETE FROM prefs WHERE key = ?1");
        for (const std::string& key : keys) {
            for (sqlite3_stmt* statement : {copy.get(), erase.get()}) {
                BindText(statement, 1, key);
                Run(statement, "set an unreadable preference aside");
            }
        }
        Run(commit_.get(), "commit setting unreadable preferences aside");
    } catch (...) {
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
        throw;
    }
}

void SqlitePrefsBackend::Apply(const PrefsBatch& batch) {
    Run(begin_.get(), "begin a commit");
    try {
        ApplyInTransaction(batch);
        Run(commit_.get(), "commit");
    } catch (...) {
        // The file stays as the last commit left it. Fails harmlessly if SQLite already rolled back.
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
        throw;
    }
}

void SqlitePrefsBackend::ApplyInTransaction(const PrefsBatch& batch) {
    if (batch.clearAll)
        Run(eraseAll_.get(), "delete all preferences");
    writes_.clear();
    for (const PrefChange& change : batch.changes) {
        if (change.value) {
            writes_.push_back(&change);
        } else {
            BindText(erase_.get(), 1, change.key);
            Run(erase_.get(), "delete a preference");
        }
    }
    std::size_t next = 0;
    for (; writes_.size() - next >= kRowsPerStatement; next += kRowsPerStatement) {
        for (std::size_t row = 0; row < kRowsPerStatement; ++row) {
            BindRow(upsertMany_.get(), static_cast<int>(row), *writes_[next + row]);
        }
        Run(upsertMany_.get(), "write preferences");
    }
    for (; next < writes_.size(); ++next) {
        BindRow(upsertOne_.get(), 0, *writes_[next]);
        Run(upsertOne_.get(), "write a preference");
    }
}

}  // namespace engine
