/*
 * Runs the file-backed store on real SQLite files in a scratch directory, where values written by
 * one store must come back from the next one opened on the same path. Helpers read rows and run
 * SQL through separate connections, so the tests see what the file holds and not what a store has
 * cached. Several tests damage the file first and check that it, or its bad rows, are set aside
 * and reported. Another drives the store through engine frames, and the last kills a writing child
 * process and looks for a torn frame.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsError.h"
#include "tests/engine/platform/ScratchDirectory.h"

namespace engine {
namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the caller goes on.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void ExecuteSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT returns from this helper only; the calling test carries on after the failure is
    // recorded.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// "kind:value" as the file holds it now, read through a second connection; nothing if absent.
std::optional<std::string> StoredRow(const std::filesystem::path& file, std::string_view key) {
    sqlite3* db = nullptr;
    std::optional<std::string> row;
    // Opening read-only does not create a file, so looking into a missing store gives no row and
    // leaves the directory as it was.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        // quote() renders the value as an SQL literal: a number stays bare, as in int:5, and text
        // gets single quotes, as in string:'x'.
        sqlite3_prepare_v2(db, "SELECT kind || ':' || quote(value) FROM prefs WHERE key = ?1", -1, &select,
                           nullptr);
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) {
            row = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        }
        sqlite3_finalize(select);
    }
    // This also runs after a failed open, because SQLite usually hands out a connection even then
    // and it has to be released.
    sqlite3_close(db);
    return row;
}

// For files that should open without trouble: an empty notice means that nothing had to be moved
// aside.
std::unique_ptr<Prefs> OpenCleanly(const std::filesystem::path& file) {
    PrefsOpened opened = Prefs::OpenFile(file);
    EXPECT_EQ(opened.notice, "");
    return std::move(opened.prefs);
}

class SqlitePrefsTest : public ::testing::Test {
protected:
    // Must stay ahead of the path below, whose initializer uses it.
    ScratchDirectory directory;
    const std::filesystem::path file = directory / "prefs.sqlite3";
};

TEST_F(SqlitePrefsTest, EveryKindOfValueSurvivesClosingAndReopening) {
    // The explicit length keeps all three bytes; built from the bare literal, the string would end
    // at the NUL.
    const std::string withNul("a\0b", 3);
    {
        // The inner scope destroys this store before the next one opens, so the reads further down
        // come from the file and not from a cache.
        const auto prefs = OpenCleanly(file);
        prefs->SetInt("int.min", std::numeric_limits<int>::min());
        prefs->SetInt("int.max", std::numeric_limits<int>::max());
        prefs->SetFloat("float.fraction", 0.1f);
        prefs->SetFloat("float.negativeZero", -0.0f);
        prefs->SetFloat("float.infinity", std::numeric_limits<float>::infinity());
        prefs->SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
        prefs->SetFloat("float.tiny", std::numeric_limits<float>::denorm_min());
        prefs->SetString("string.empty", "");
        prefs->SetString("string.nul", withNul);
        prefs->SetString("string.utf8", "Feuerstelle \xC3\xA4 \xF0\x9F\x94\xA5");
        prefs->SetString("", "empty key");
        prefs->SetInt("deleted", 1);
        // Enough further writes that large frames, which go many rows to a statement, carry all kinds.
        for (int i = 0; i < 150; ++i)
            prefs->SetString("filler." + std::to_string(i), std::to_string(i));
        prefs->Commit();
        // The key was committed first, so this has to remove a row from the file and not just
        // cancel a pending write.
        prefs->DeleteKey("deleted");
        prefs->Commit();
    }
    const auto prefs = OpenCleanly(file);
    EXPECT_EQ(prefs->GetInt("int.min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs->GetInt("int.max"), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs->GetFloat("float.fraction"), 0.1f);
    // -0.0f compares equal to 0.0f, so only the sign bit shows whether it survived. NaN equals
    // nothing, hence isnan below, with a fallback of 0 so that a lost key fails.
    EXPECT_TRUE(std::signbit(prefs->GetFloat("float.negativeZero")));
    EXPECT_EQ(prefs->GetFloat("float.infinity"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(prefs->GetFloat("float.nan", 0.0f)));
    EXPECT_EQ(prefs->GetFloat("float.tiny"), std::numeric_limits<float>::denorm_min());
    // An empty string is a stored value, not an absent one; if the row were lost, the next line
    // would see the fallback.
    EXPECT_TRUE(prefs->HasKey("string.empty"));
    EXPECT_EQ(prefs->GetString("string.empty", "fallback"), "");
    EXPECT_EQ(prefs->GetString("string.nul"), withNul);
    EXPECT_EQ(prefs->GetString("string.utf8"), "Feuerstelle \xC3\xA4 \xF0\x9F\x94\xA5");
    EXPECT_EQ(prefs->GetString(""), "empty key");
    EXPECT_FALSE(prefs->HasKey("deleted"));
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(prefs->GetString("filler." + std::to_string(i)), std::to_string(i));
    // The kind column says what each value is, for anyone reading the file.
    EXPECT_EQ(StoredRow(file, "int.max"), "int:2147483647");
    // 0.1f widened to a double is not exactly 0.1, so only the kind is compared and not the
    // digits.
    EXPECT_EQ(StoredRow(file, "float.fraction").value().substr(0, 6), "float:");
    EXPECT_EQ(StoredRow(file, "string.empty"), "string:''");
}

TEST_F(SqlitePrefsTest, DeleteAllReachesTheFile) {
    {
        const auto prefs = OpenCleanly(file);
        prefs->SetInt("a", 1);
        prefs->SetInt("b", 2);
        prefs->Commit();
        // Both rows are already in the file, so the clear has to delete them there, and the new
        // "b" must be written after it or it would be wiped too.
        prefs->DeleteAll();
        prefs->SetInt("b", 3);
        prefs->Commit();
    }
    const auto prefs = OpenCleanly(file);
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_EQ(prefs->GetInt("b"), 3);
}

TEST_F(SqlitePrefsTest, KeysAndValuesThatLookLikeSqlAreStoredAsData) {
    // Pasted into SQL text, this key would close the literal and drop the table. It only comes
    // back intact if it is handled as data.
    const std::string key = "x'); DROP TABLE prefs; --\"";
    const std::string value = "' OR '1'='1";
    {
        const auto prefs = OpenCleanly(file);
        prefs->SetString(key, value);
        prefs->SetInt("plain", 1);
        prefs->Commit();
        prefs->DeleteKey("' OR 1=1 --");  // must not match every row
        prefs->SetInt("plain", 2);
        prefs->Commit();
    }
    // quote() doubles each single quote, so the four in the value appear as eight between the two
    // outer ones.
    EXPECT_EQ(StoredRow(file, key), "string:''' OR ''1''=''1'");
    const auto prefs = OpenCleanly(file);
    EXPECT_EQ(prefs->GetString(key), value);
    EXPECT_EQ(prefs->GetInt("plain"), 2);
}

// Calls back from its Tick, so a test can act in the middle of a frame.
class TickHook : public Component {
public:
    explicit TickHook(std::function<void()> onTick) : onTick_(std::move(onTick)) {}
    void Tick() override { onTick_(); }

private:
    std::function<void()> onTick_;
};

TEST_F(SqlitePrefsTest, TheEngineCommitsContinuousStateOnceASecondAndPauseAndQuitAtOnce) {
    const auto prefs = OpenCleanly(file);
    Engine engine;
    // The scene gets a plain pointer. The store is declared before the engine, so it is destroyed
    // after it.
    engine.scene().SetPrefs(prefs.get());
    HeadlessRunner runner(engine);

    int frame = 0;
    bool writing = true;
    std::vector<std::optional<std::string>> fileDuringTick;
    // The row is read during the tick, before the frame ends, so each entry shows what earlier
    // frames had committed. Entry n belongs to frame n + 1.
    engine.scene().CreateGameObject("writer").AddComponent<TickHook>([&] {
        if (!writing)
            return;
        ++frame;
        prefs->SetInt("frame", frame);
        fileDuringTick.push_back(StoredRow(file, "frame"));
    });

    runner.RunFor(2.5);
    // The two commits fall at the ends of frames 61 and 121. Frames 122 to 150 are still only in
    // memory, which is why the file says 121 below.
    EXPECT_EQ(prefs->commitCount(), 2u);
    ASSERT_EQ(fileDuringTick.size(), 150u);
    // Index 59 is frame 60, before the first commit. Index 61 is frame 62, the first tick that can
    // see what frame 61 committed.
    EXPECT_EQ(fileDuringTick[59], std::nullopt);  // the first second is still in memory
    EXPECT_EQ(fileDuringTick[61], "int:61");      // committed at the end of frame 61
    EXPECT_EQ(StoredRow(file, "frame"), "int:121");

    writing = false;
    runner.RunFor(2.0);
    EXPECT_EQ(prefs->commitCount(), 3u);  // what was pending, then quiet seconds write nothing
    EXPECT_EQ(StoredRow(file, "frame"), "int:150");

    // Going to the background commits at once, without waiting for a frame.
    prefs->SetInt("frame", 1000);
    engine.SetPaused(true);
    EXPECT_EQ(StoredRow(file, "frame"), "int:1000");
    // The engine is paused by now, so it is Quit itself that has to bring this value to the file.
    prefs->SetInt("frame", 1001);
    engine.Quit();
    EXPECT_EQ(StoredRow(file, "frame"), "int:1001");
    // Three commits came from frames, one from the pause and one from quitting.
    EXPECT_EQ(prefs->commitCount(), 5u);
}

// How a store file can be unreadable, and how to make such a file.
struct UnreadableCase {
    const char* name;
    // Gets the path where the store will look and leaves a damaged file there.
    std::function<void(const std::filesystem::path&)> make;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter by name; otherwise it would fall back to dumping the struct's bytes.
void PrintTo(const UnreadableCase& unreadable, std::ostream* out) {
    *out << unreadable.name;
}

class SqlitePrefsUnreadableTest : public SqlitePrefsTest,
                                  public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SqlitePrefsUnreadableTest, IsMovedAsideAndAFreshStoreWorks) {
    GetParam().make(file);
    // Taken after the damage and before the open, so it is exactly what the moved file has to
    // match.
    const std::string original = ReadBytes(file);
    const std::filesystem::path moved = directory / "prefs.sqlite3.unreadable-1";

    PrefsOpened opened = Prefs::OpenFile(file);
    EXPECT_NE(opened.notice.find(moved.string()), std::string::npos) << opened.notice;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing thousands of raw bytes, as
    // EXPECT_EQ would.
    EXPECT_TRUE(ReadBytes(moved) == original) << "the moved file was changed";
    EXPECT_FALSE(opened.prefs->HasKey("frame"));

    opened.prefs->SetInt("frame", 4);
    opened.prefs->Commit();
    // Closes the store so that the check below reads the value from the file.
    opened.prefs.reset();
    EXPECT_EQ(OpenCleanly(file)->GetInt("frame"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePrefsUnreadableTest,
    ::testing::Values(
        UnreadableCase{"GarbageBytes",
                       [](const std::filesystem::path& file) {
                           // Long enough to hold a whole SQLite header, but the bytes are not one.
                           WriteBytes(file, std::string(4096, '\x5a') + "not a database at all");
                       }},
        UnreadableCase{"ShortHeader",
                       [](const std::filesystem::path& file) { WriteBytes(file, "SQLite format 3"); }},
        UnreadableCase{"TableOfAnotherLayout",
                       [](const std::filesystem::path& file) {
                           // SQLite itself opens this file without complaint; only a check of the
                           // table's columns can tell that it is not a store.
                           ExecuteSql(
                               file,
                               "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', 1)");
                       }},
        UnreadableCase{"KeyNotUnique",
                       [](const std::filesystem::path& file) {
                           // The column names are right, but nothing stops a key from having two
                           // rows, so this layout has to be refused as well.
                           ExecuteSql(file, "CREATE TABLE prefs(key TEXT, kind TEXT NOT NULL, value)");
                       }},
        UnreadableCase{"Emptied", [](const std::filesystem::path& file) { WriteBytes(file, ""); }},
        UnreadableCase{"TableDropped",
                       [](const std::filesystem::path& file) {
                           // Opening through the store makes a genuine file. The temporary store
                           // is destroyed at the end of this statement, before the table is
                           // dropped.
                           OpenCleanly(file)->SetInt("coins", 5);
                           ExecuteSql(file, "DROP TABLE prefs");
                       }},
        UnreadableCase{"Truncated",
                       [](const std::filesystem::path& file) {
                           {
                               // The scope closes the store before the file is cut, so no open
                               // connection is working on it at that moment.
                               const auto prefs = OpenCleanly(file);
                               // 2000 values of 100 bytes take at least 200,000 bytes, so halving
                               // the file leaves its header intact and loses many of the pages
                               // behind it.
                               for (int i = 0; i < 2000; ++i) {
                                   prefs->SetString("key" + std::to_string(i), std::string(100, 'v'));
                               }
                               prefs->Commit();
                           }
                           std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
                       }}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// Rows the game cannot read would be overwritten by its next write of the key: they move, whole,
// to a table of their own, and the store says which keys they were.
TEST_F(SqlitePrefsTest, UnreadableRowsAreSetAsideWholeAndTheirKeysReported) {
    {
        const auto prefs = OpenCleanly(file);
        prefs->SetInt("kept", 1);
        prefs->Commit();
    }
    // In each of the five rows the kind and the value do not fit: a blob as string, NULL as int,
    // text as int, a number beyond the 2,147,483,647 an int can hold, and a kind the store does
    // not know.
    ExecuteSql(file,
               "INSERT INTO prefs VALUES('Studio.Save', 'string', x'7b7d'),"
               " ('WORLD_0_BUILDING_CURRENTREQUEST', 'int', NULL),"
               " ('text', 'int', 'seven'), ('huge', 'int', 99999999999), ('odd', 'colour', 3)");

    PrefsOpened opened = Prefs::OpenFile(file);
    std::vector<std::string> keys = opened.prefs->setAsideKeys();
    // Sorting makes the result independent of the order of the report. Capitals come before small
    // letters in byte order, so "huge" follows the two upper-case keys.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"Studio.Save", "WORLD_0_BUILDING_CURRENTREQUEST", "huge", "odd",
                                              "text"}));
    EXPECT_EQ(opened.prefs->GetInt("kept"), 1);
    EXPECT_FALSE(opened.prefs->HasKey("Studio.Save"));
    // Reuses a key whose old row was set aside; the new value must not overwrite those old bytes.
    opened.prefs->SetString("Studio.Save", "{\"new\":1}");
    opened.prefs->Commit();
    opened.prefs.reset();

    // The next start finds nothing more to set aside, and the old bytes are where they went.
    EXPECT_TRUE(OpenCleanly(file)->setAsideKeys().empty());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    // A comparison yields 0 or 1 in SQLite, so the sum counts the rows that hold this key with its
    // original blob, next to the total of five.
    sqlite3_prepare_v2(db,
                       "SELECT count(*), sum(key = 'Studio.Save' AND value = x'7b7d') FROM prefs_set_aside",
                       -1, &select, nullptr);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(select, 0), 5);
    EXPECT_EQ(sqlite3_column_int(select, 1), 1);
    sqlite3_finalize(select);
    sqlite3_close(db);
}

TEST_F(SqlitePrefsTest, AMovedFileTakesItsJournalAlongAndTheNextFreeNumber) {
    const std::filesystem::path first = directory / "prefs.sqlite3.unreadable-1";
    // The first number is taken, so the file must move to number 2 and leave this one untouched.
    WriteBytes(first, "an earlier unreadable file");
    WriteBytes(file, std::string(2048, '\x01'));
    // SQLite looks for its write-ahead log and its index under these suffixes next to the
    // database. Left behind, they would lie beside the fresh store under its own name.
    WriteBytes(directory / "prefs.sqlite3-wal", "journal bytes");
    WriteBytes(directory / "prefs.sqlite3-shm", "index bytes");

    const PrefsOpened opened = Prefs::OpenFile(file);
    const std::filesystem::path second = directory / "prefs.sqlite3.unreadable-2";
    EXPECT_NE(opened.notice.find(second.string()), std::string::npos) << opened.notice;
    EXPECT_EQ(ReadBytes(first), "an earlier unreadable file");
    EXPECT_TRUE(ReadBytes(second) == std::string(2048, '\x01'));
    // The suffix comes after the new name, so the moved file still has its log where SQLite would
    // look for it.
    EXPECT_EQ(ReadBytes(directory / "prefs.sqlite3.unreadable-2-wal"), "journal bytes");
    EXPECT_EQ(ReadBytes(directory / "prefs.sqlite3.unreadable-2-shm"), "index bytes");
}

TEST_F(SqlitePrefsTest, AFileThatCannotBeOpenedIsAnErrorAndIsNeverMoved) {
    // Tests run as root, where permission bits stop nothing: a path through a regular file fails
    // for everyone.
    WriteBytes(directory / "plain-file", "x");
    const std::filesystem::path throughFile = directory / "plain-file" / "prefs.sqlite3";
    std::filesystem::create_directory(file);  // a directory where the store should be

    for (const std::filesystem::path& path : {throughFile, file}) {
        SCOPED_TRACE(path.string());
        try {
            // Both paths must throw and not take the move-aside route, which is meant for files
            // whose content is unreadable. The message has to name the path that failed.
            Prefs::OpenFile(path);
            ADD_FAILURE() << "opened";
        } catch (const PrefsError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_FALSE(std::filesystem::exists(directory / "prefs.sqlite3.unreadable-1"));
}

TEST_F(SqlitePrefsTest, AKilledProcessKeepsEveryCommittedFrameWhole) {
    constexpr int kKeysPerFrame = 200;
    constexpr int kFramesBeforeKill = 30;
    int report[2];
    // The pipe carries frame numbers from the child to the parent. A write as small as an int is
    // atomic on a pipe, so the kill cannot leave half a number in it.
    ASSERT_EQ(::pipe(report), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes frame after frame, each frame setting every key to its number, and
        // reports each commit; it is killed at some unknown point, maybe inside a commit.
        ::close(report[0]);
        // Every way out of the child goes through _exit. If it returned or threw into GoogleTest,
        // the child would run the remaining tests as a second process.
        try {
            const auto prefs = Prefs::OpenFile(file).prefs;
            for (int frame = 1; frame < 100000; ++frame) {
                for (int i = 0; i < kKeysPerFrame; ++i)
                    prefs->SetInt("key" + std::to_string(i), frame);
                prefs->SetInt("frame", frame);
                prefs->Commit();
                // The report follows the return of Commit, so a number in the pipe stands for a
                // commit call that had already ended.
                if (::write(report[1], &frame, sizeof frame) != sizeof frame)
                    ::_exit(2);
            }
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }

    ::close(report[1]);
    int lastReported = 0;
    int frame = 0;
    // read blocks until the next report arrives. The parent has closed its own write end, so if
    // the child ends early, read returns 0 and the loop stops instead of hanging.
    while (lastReported < kFramesBeforeKill && ::read(report[0], &frame, sizeof frame) == sizeof frame) {
        lastReported = frame;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Reports sent between the end of the loop above and the kill are still in the pipe. Without
    // draining them, lastReported would be too low and the upper bound below could fail.
    while (::read(report[0], &frame, sizeof frame) == sizeof frame)
        lastReported = frame;
    ::close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << status;
    ASSERT_GE(lastReported, kFramesBeforeKill);

    const auto prefs = OpenCleanly(file);
    const int stored = prefs->GetInt("frame");
    // Every reported frame is there; one more may have committed before its report went out.
    EXPECT_GE(stored, lastReported);
    EXPECT_LE(stored, lastReported + 1);
    for (int i = 0; i < kKeysPerFrame; ++i) {
        // One commit sets all 200 keys and "frame" to the same number, so a key with a different
        // value would mean that only part of a commit reached the file.
        ASSERT_EQ(prefs->GetInt("key" + std::to_string(i)), stored) << "frame torn at key" << i;
    }
}

}  // namespace
}  // namespace engine
