/*
 * Checks how the preference store caches, batches and retries writes, with no file involved. The
 * fixture gives the store a fake backend that copies each batch it accepts into a vector owned by
 * the fixture, so a test drives the store through setters, commits or frame ends and then inspects
 * that vector. The fake throws on request, which is how the failure and back-off tests work. Time
 * is just a number passed to EndFrame, so nothing here waits on a clock. The last two tests turn
 * to the in-memory backend.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsBackend.h"
#include "engine/prefs/PrefsError.h"

namespace engine {
namespace {

// What one commit handed to the backend, copied out of the store's cache.
struct AppliedBatch {
    bool clearAll = false;
    std::vector<std::pair<std::string, std::optional<PrefValue>>> changes;  ///< sorted by key
};

// Remembers every batch; can be told to fail the next one.
class RecordingBackend final : public PrefsBackend {
public:
    // The batches and the load counter belong to the caller and are held by pointer, so they must
    // outlive the backend.
    RecordingBackend(std::vector<PrefEntry> stored, std::vector<AppliedBatch>& batches, int& loads)
        : stored_(std::move(stored)), batches_(&batches), loads_(&loads) {}

    std::vector<PrefEntry> LoadAll() override {
        ++*loads_;
        return stored_;
    }
    void Apply(const PrefsBatch& batch) override {
        // failNext fails one batch and resets itself, while failing lasts until the test clears
        // it. The throw comes before anything is recorded, so the list holds accepted batches
        // only.
        if (failNext || failing) {
            failNext = false;
            throw PrefsError("preference file x: cannot commit: database or disk is full", "disk full");
        }
        AppliedBatch copy{batch.clearAll, {}};
        // A change points at its value, and a null pointer means the key is deleted; the copy
        // turns that into nullopt.
        for (const PrefChange& change : batch.changes) {
            copy.changes.emplace_back(std::string(change.key),
                                      change.value ? std::optional<PrefValue>(*change.value) : std::nullopt);
        }
        // Sorting lets the tests index into the changes without relying on the order in which the
        // store lists them.
        std::sort(copy.changes.begin(), copy.changes.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        batches_->push_back(std::move(copy));
    }

    bool failNext = false;
    bool failing = false;  ///< every batch fails until cleared

private:
    std::vector<PrefEntry> stored_;
    std::vector<AppliedBatch>* batches_;
    int* loads_;
};

class PrefsTest : public ::testing::Test {
protected:
    Prefs& Open(std::vector<PrefEntry> stored = {}) {
        auto owned = std::make_unique<RecordingBackend>(std::move(stored), batches, loads);
        // The raw pointer is taken before ownership moves into the store, so that a test can still
        // switch failures on. It is valid only while that store lives.
        backend = owned.get();
        prefs = std::make_unique<Prefs>(std::move(owned));
        return *prefs;
    }

    // Members are destroyed in reverse order, so declaring these before prefs keeps them alive
    // until the store and its backend are gone.
    std::vector<AppliedBatch> batches;
    int loads = 0;
    RecordingBackend* backend = nullptr;
    std::unique_ptr<Prefs> prefs;
};

TEST_F(PrefsTest, ReadsComeFromWhatWasLoadedAtOpen) {
    Prefs& store = Open({{"coins", 40}, {"speed", 1.5f}, {"name", std::string("Ash")}});
    EXPECT_EQ(store.GetInt("coins"), 40);
    EXPECT_EQ(store.GetFloat("speed"), 1.5f);
    EXPECT_EQ(store.GetString("name"), "Ash");
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(loads, 1);
}

TEST_F(PrefsTest, AKeyReadAsAnotherKindGivesTheFallback) {
    Prefs& store = Open();
    store.SetInt("i", 3);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");
    struct Reads {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Each key answers only the getter of its own kind; the other two must return the fallback
    // instead of converting, so 2.5 does not read as the integer 2.
    for (const Reads& expected :
         {Reads{"i", 3, -1.0f, "none"}, Reads{"f", -1, 2.5f, "none"}, Reads{"s", -1, -1.0f, "text"}}) {
        SCOPED_TRACE(expected.key);
        EXPECT_TRUE(store.HasKey(expected.key));
        EXPECT_EQ(store.GetInt(expected.key, -1), expected.asInt);
        EXPECT_EQ(store.GetFloat(expected.key, -1.0f), expected.asFloat);
        EXPECT_EQ(store.GetString(expected.key, "none"), expected.asString);
    }
    // Writing another kind replaces the value and its kind.
    store.SetString("i", "now text");
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now text");
}

TEST_F(PrefsTest, WritesAreVisibleAtOnceAndReachTheBackendOnlyAtCommit) {
    Prefs& store = Open();
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.pendingChanges(), 1u);
    EXPECT_TRUE(batches.empty());

    store.Commit();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(store.commitCount(), 1u);
    EXPECT_EQ(store.pendingChanges(), 0u);

    store.Commit();  // nothing pending: the backend is not asked at all
    EXPECT_EQ(batches.size(), 1u);
    EXPECT_EQ(store.commitCount(), 1u);
}

TEST_F(PrefsTest, AFrameOfWritesBecomesOneBatchWithEachKeyOnce) {
    Prefs& store = Open({{"old", 1}, {"kept", 2}});
    // The three writes to "a" collapse into the last one, a float. "b" is written and deleted in
    // the same frame and still goes out as a deletion. The key that was never there and the
    // unchanged one add nothing, which leaves three changes: a, b and old.
    store.SetInt("a", 1);
    store.SetInt("a", 2);
    store.SetFloat("a", 3.0f);
    store.SetString("b", "x");
    store.DeleteKey("b");
    store.DeleteKey("old");
    store.DeleteKey("never there");
    store.SetInt("kept", 2);  // unchanged: nothing to write
    EXPECT_FALSE(store.HasKey("old"));
    EXPECT_EQ(store.GetString("b", "none"), "none");
    store.Commit();

    ASSERT_EQ(batches.size(), 1u);
    const AppliedBatch& batch = batches[0];
    EXPECT_FALSE(batch.clearAll);
    ASSERT_EQ(batch.changes.size(), 3u);
    EXPECT_EQ(batch.changes[0], (std::pair<std::string, std::optional<PrefValue>>{"a", PrefValue(3.0f)}));
    EXPECT_EQ(batch.changes[1].first, "b");
    EXPECT_FALSE(batch.changes[1].second.has_value());
    EXPECT_EQ(batch.changes[2].first, "old");
    EXPECT_FALSE(batch.changes[2].second.has_value());

    // A deleted key can come back, in the next frame as a plain write.
    store.SetInt("old", 9);
    EXPECT_EQ(store.GetInt("old"), 9);
    store.Commit();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1].changes, (decltype(batches[1].changes){{"old", PrefValue(9)}}));
}

TEST_F(PrefsTest, UnchangedRewritesLeaveNothingPendingButSignedZeroAndNanAreValues) {
    Prefs& store =
        Open({{"f", 0.0f}, {"n", std::numeric_limits<float>::quiet_NaN()}, {"s", std::string("a")}});
    store.SetString("s", "a");
    // A plain float comparison would get both cases wrong: NaN differs from itself, so this
    // rewrite would count as a change, and -0.0f equals 0.0f, so the sign written below would be
    // lost.
    store.SetFloat("n", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.pendingChanges(), 0u);
    store.SetFloat("f", -0.0f);
    EXPECT_EQ(store.pendingChanges(), 1u);
    EXPECT_TRUE(std::signbit(store.GetFloat("f")));
}

TEST_F(PrefsTest, DeleteAllThenWritesInTheSameFrameKeepsOnlyTheNewWrites) {
    Prefs& store = Open({{"a", 1}, {"b", 2}});
    // This write is still pending when DeleteAll runs, so it is dropped and does not reach the
    // backend. The batch then needs only the clear flag and "b"; "a" gets no deletion of its own.
    store.SetInt("c", 3);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("b", 20);
    store.Commit();

    ASSERT_EQ(batches.size(), 1u);
    EXPECT_TRUE(batches[0].clearAll);
    ASSERT_EQ(batches[0].changes.size(), 1u);
    EXPECT_EQ(batches[0].changes[0], (std::pair<std::string, std::optional<PrefValue>>{"b", PrefValue(20)}));
}

TEST_F(PrefsTest, AFailedCommitKeepsItsChangesSaysWhyAndNeverThrows) {
    Prefs& store = Open();
    store.SetInt("a", 1);
    store.DeleteAll();
    store.SetInt("b", 2);
    backend->failNext = true;
    EXPECT_FALSE(store.Commit());
    EXPECT_EQ(store.commitCount(), 0u);
    EXPECT_EQ(store.failedCommitCount(), 1u);
    // The clear counts as one pending change and "b" as the other; "a" was written before the
    // clear and went with it.
    EXPECT_EQ(store.pendingChanges(), 2u);
    // The short problem is the second argument of the thrown PrefsError, and the detail carries
    // the first, longer one.
    EXPECT_EQ(store.saveProblem(), "disk full");
    EXPECT_NE(store.saveProblemDetail().find("preference file x"), std::string::npos);
    EXPECT_EQ(store.GetInt("b"), 2);  // the game goes on with what it holds

    store.SetInt("c", 3);
    EXPECT_TRUE(store.Commit());
    ASSERT_EQ(batches.size(), 1u);
    // The clear outlived the failed attempt and goes out with "b" and the later "c" in one batch.
    // Had it been lost, old rows would stay in the backend.
    EXPECT_TRUE(batches[0].clearAll);
    EXPECT_EQ(batches[0].changes.size(), 2u);
    EXPECT_EQ(store.saveProblem(), "");
}

// Continuous state waits for the second to pass; an action and a failed store do not.
TEST_F(PrefsTest, EndFrameCommitsAtMostOnceASecondAndActionsAtOnce) {
    Prefs& store = Open();
    constexpr Micros kFrame = 16'667;
    Micros now = 0;
    // Plays a number of frames, each writing a new value before it ends, so that something is
    // pending at every frame end and only the clock decides about a commit.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            store.SetInt("playTime", static_cast<int>(now / kFrame));
            store.EndFrame(now += kFrame);
        }
    };
    // 59 frames of 16,667 microseconds come to 983,353, just short of a second. Two more bring
    // 1,016,687, enough for one commit, and the 60 after that allow one more.
    frames(59);
    EXPECT_TRUE(batches.empty()) << "less than a second of play";
    frames(2);
    EXPECT_EQ(batches.size(), 1u);
    frames(60);
    EXPECT_EQ(batches.size(), 2u);

    store.SetInt("playTime", 999);
    // Actions nest. The inner EndAction and the frame end that follows commit nothing; the outer
    // EndAction does, so money and level cannot be saved without each other.
    store.BeginAction();
    store.SetInt("money", 10);
    store.BeginAction();  // a reward paid inside a completion is part of it
    store.SetInt("level", 2);
    store.EndAction();
    store.EndFrame(now += kFrame);  // never half an action, whatever the clock says
    EXPECT_EQ(batches.size(), 2u);
    store.EndAction();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[2].changes.size(), 3u);  // the action took the pending play time with it
}

TEST_F(PrefsTest, AFailingStoreRetriesWithABackOffThatDoublesAndClearsOnSuccess) {
    Prefs& store = Open();
    backend->failing = true;
    Micros now = 0;
    store.EndFrame(now);
    store.SetInt("a", 1);
    // A change is pending and a full interval has gone by, so this frame end makes the first
    // failing attempt.
    store.EndFrame(now += Prefs::kContinuousCommitInterval);
    EXPECT_EQ(store.failedCommitCount(), 1u);
    // Retries after 1, 2, 4 and 8 seconds: every 100 ms of frames over 16 s try 4 more times.
    for (int i = 0; i < 160; ++i)
        store.EndFrame(now += 100'000);
    // The first failure is followed by retries roughly 1, 3, 7 and 15 seconds after it, which
    // makes five. The loop ends at 16 seconds, before a sixth is due.
    EXPECT_EQ(store.failedCommitCount(), 5u);
    EXPECT_EQ(store.saveProblem(), "disk full");

    // An action does not wait for the back-off, and its success ends the warning.
    backend->failing = false;
    store.BeginAction();
    store.SetInt("b", 2);
    store.EndAction();
    EXPECT_EQ(store.saveProblem(), "");
    ASSERT_EQ(batches.size(), 1u);
    // "a" was kept through all five failures and is saved together with "b".
    EXPECT_EQ(batches[0].changes.size(), 2u);
}

TEST_F(PrefsTest, CommitHooksPutTheirStateInTheSameCommit) {
    Prefs& store = Open();
    int document = 0;
    // The hook runs inside Commit, before the batch is put together, so what it writes travels
    // with the change that caused the commit. Once it is removed, the second commit leaves the
    // counter at 1.
    const auto token = store.AddCommitHook([&] { store.SetInt("document", ++document); });
    store.SetInt("a", 1);
    store.Commit();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].changes.size(), 2u);
    store.RemoveCommitHook(token);
    store.SetInt("a", 2);
    store.Commit();
    EXPECT_EQ(document, 1);
}

TEST(MemoryPrefsBackend, KeepsWhatWasCommittedForTheNextLoad) {
    MemoryPrefsBackend backend;
    // The changes below hold pointers to these values, so both must stay alive during the Apply
    // calls. A null pointer deletes the key, and deleting one that is absent does no harm.
    const PrefValue one = 1, two = std::string("two");
    backend.Apply({false, {{"a", &one}, {"b", &two}}});
    backend.Apply({false, {{"a", nullptr}, {"gone", nullptr}}});
    std::vector<PrefEntry> entries = backend.LoadAll();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "b");
    EXPECT_EQ(entries[0].value, two);

    // The clear takes effect before the batch's own changes: "b" disappears and "c" stays.
    backend.Apply({true, {{"c", &one}}});
    entries = backend.LoadAll();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "c");
}

TEST(MemoryPrefsBackend, InMemoryStoreStartsEmptyAndCommits) {
    const std::unique_ptr<Prefs> store = Prefs::InMemory();
    EXPECT_FALSE(store->HasKey("a"));
    store->SetInt("a", 5);
    store->Commit();
    EXPECT_EQ(store->commitCount(), 1u);
    EXPECT_EQ(store->GetInt("a"), 5);
}

}  // namespace
}  // namespace engine
