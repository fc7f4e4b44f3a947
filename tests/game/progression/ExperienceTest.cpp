// Experience and levels: the manager's rules on a small table of levels, the popup's rows, and the
// whole game's grants, claim and carry-over on the shipped content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/buildings/BuildingDataSO.h"
#include "game/progression/ExperienceManager.h"
#include "game/progression/ExperienceProgress.h"
#include "game/progression/UILevelUpPopup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIProgressBar.h"
#include "tests/game/ui/UiFixture.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using testing_support::GameHarness;

// A manager alone on a scene, without the shipped content: three thresholds of 10, 20 and 30 XP
// for levels 1 to 3, and a real progress bar to read back. Both events are subscribed here, before
// a test calls LoadData, so the level announced by loading is recorded too.
class ExperienceManagerTest : public UiFixture {
protected:
    ExperienceManagerTest() {
        Make("bar", [this](engine::GameObject& o) { bar = &o.AddComponent<UIProgressBar>(); });
        experience = &scene.CreateGameObject("experience").AddComponent<ExperienceManager>();
        experience->levels = {{10}, {20}, {30}};
        experience->levelBar = engine::Handle<UIProgressBar>(*bar);
        experience->OnLevelUpCompleted.Subscribe([this] { ++completed; });
        experience->OnLevelUp.Subscribe([this](int level) { levelsRaised.push_back(level); });
    }

    // The manager goes on working on this very record after LoadData, so it lives as long as the
    // fixture. It starts at level 1 with 5 of the 10 XP that level needs.
    ExperienceManager::ExperienceData record{0, 5, 1};
    UIProgressBar* bar = nullptr;
    ExperienceManager* experience = nullptr;
    int completed = 0;
    std::vector<int> levelsRaised;
};

TEST_F(ExperienceManagerTest, AddingPastTheThresholdKeepsTheSumShowsAFullBarAndKeepsTheLevel) {
    experience->LoadData(record);
    EXPECT_EQ(levelsRaised, std::vector<int>{1}) << "loading announces the stored level";
    EXPECT_EQ(bar->MaxCount(), 10);
    EXPECT_EQ(bar->CurrentCount(), 5);
    // 5 + 8 = 13 passes the threshold of 10. The bar is held at 10 while the sum stays 13, so the
    // XP left reads 10 - 13 = -3. AddXp alone never raises the level.
    experience->AddXp(8);
    EXPECT_EQ(experience->CurrentXP(), 13);
    EXPECT_EQ(record.currentXP, 13) << "the record is shared, not copied";
    EXPECT_EQ(bar->CurrentCount(), 10);
    EXPECT_EQ(experience->CurrentLevel(), 1);
    EXPECT_EQ(experience->XpLeftBeforeLevelUp(), -3);
    EXPECT_FALSE(experience->IsMaxLevel());
    experience->CurrentLevel(3);
    EXPECT_TRUE(experience->IsMaxLevel());
    EXPECT_EQ(experience->Threshold(), 30) << "the last level keeps its own threshold";
}

TEST_F(ExperienceManagerTest, ALevelUpClosesOnlyOnTheFirstPollAfterItsClaim) {
    experience->LoadData(record);
    // 5 + 4 = 9 stays one short of 10, so there is nothing to claim and completion is raised
    // within the call.
    experience->DropXP(nullptr, 4);
    EXPECT_FALSE(experience->IsWaitingLevelUpClose());
    EXPECT_EQ(completed, 1) << "an amount short of the threshold closes at once";

    // 9 + 5 = 14 passes 10, so the manager now waits, however long, until the claim.
    experience->DropXP(nullptr, 5);
    EXPECT_TRUE(experience->IsWaitingLevelUpClose());
    RunFor(1.0);
    EXPECT_EQ(completed, 1) << "waits for the claim";
    // The click only notes the claim. The count must still be 1 right after it, because a later
    // poll raises the completion, and 0.11 s is enough for that poll to come.
    experience->ClaimButtonClick();
    EXPECT_EQ(completed, 1);
    RunFor(0.11);
    EXPECT_EQ(completed, 2);
}

TEST_F(ExperienceManagerTest, ThePopupShowsOneRowPerUnlockUpToItsRows) {
    BuildingDataSO fireplace;
    fireplace.publicNameTitle = "Fireplace";
    fireplace.buildingIcon = "Fireplace";
    UILevelUpPopup* popup = nullptr;
    Make("popup", [&](engine::GameObject& o) { popup = &o.AddComponent<UILevelUpPopup>(); });
    // More rows than unlocks must hide the spare rows, more unlocks than rows must stop at the
    // last row, and no unlocks must hide them all.
    const struct { int rows, unlocks, shown; } cases[] = {{5, 3, 3}, {3, 5, 3}, {2, 0, 0}};
    for (const auto& c : cases) {
        // One popup serves every case, so the rows of the case before are dropped from its list
        // first.
        popup->items.clear();
        std::vector<UILevelUpItem*> rows;
        for (int i = 0; i < c.rows; ++i) {
            Make("row", [&](engine::GameObject& o) {
                auto& item = o.AddComponent<UILevelUpItem>();
                item.nameText = o.AddComponent<engine::Text>();
                rows.push_back(&item);
                popup->items.emplace_back(item);
            });
        }
        // The round brackets pick the constructor that repeats one unlock the given number of
        // times; a count of 0 gives an empty list.
        popup->Show(2, std::vector<ExperienceManager::ExperienceUnlockData>(
                           static_cast<std::size_t>(c.unlocks), {&fireplace, 2}));
        int shown = 0;
        for (UILevelUpItem* row : rows)
            shown += row->gameObject().activeSelf();
        EXPECT_EQ(shown, c.shown) << c.rows << " rows, " << c.unlocks << " unlocks";
        if (c.shown > 0) {
            EXPECT_EQ(rows[0]->nameText->text(), "Fireplace LEVEL 2");
        }
    }
}

// --- the whole game ------------------------------------------------------------------------------

struct StoredExperience {
    int level = 0;
    int xp = 0;
};

// Reads the record from the prefs instead of the live manager, so a check shows what a restart
// would find. Text that does not parse gives a discarded value instead of an exception, and the
// result is then level 0, which no kept record can have.
StoredExperience Stored(engine::Prefs& prefs) {
    const auto json = nlohmann::json::parse(prefs.GetString(ExperienceProgress::DataKey(0)), nullptr, false);
    if (!json.is_object())
        return {};
    return {json.value("currentLevel", 0), json.value("currentXP", 0)};
}

TEST(ExperienceGame, AClaimedLevelUpRaisesTheLevelAndCarriesTheRestOver) {
    // The prefs outlive the inner block, so the second game below starts from what the first one
    // stored.
    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    {
        GameHarness game(prefs);
        game.RunFor(0.5);
        ExperienceProgress& progress = *ExperienceProgress::Instance;
        const ExperienceManager& experience = *progress.experienceManager;
        UILevelUpPopup& popup = *UILevelUpPopup::Instance;
        // Taken before the grant, since Threshold() follows the current level and would answer for
        // level 2 after the claim.
        const int threshold = experience.Threshold();
        ASSERT_GT(threshold, 0);
        EXPECT_EQ(experience.CurrentLevel(), 1);

        // 7 more than needed, so the rest carried into level 2 can be told from a plain reset to
        // 0.
        progress.GrantXP(threshold + 7);
        EXPECT_TRUE(popup.IsShown());
        game.RunFor(2.0);
        EXPECT_EQ(experience.CurrentLevel(), 1) << "the level waits for the claim";
        EXPECT_EQ(Stored(*prefs).xp, threshold + 7);

        popup.OnClick_Claim();
        game.RunFor(0.2);
        EXPECT_FALSE(popup.IsShown());
        EXPECT_EQ(experience.CurrentLevel(), 2);
        EXPECT_EQ(experience.CurrentXP(), 7);
        EXPECT_EQ(UIManager::Instance->ProgressBar()->CurrentCount(), 7);
        EXPECT_EQ(Stored(*prefs).level, 2);
        EXPECT_EQ(Stored(*prefs).xp, 7);
        popup.OnClick_Claim();
        game.RunFor(0.2);
        EXPECT_EQ(experience.CurrentLevel(), 2) << "a second claim raises nothing";
    }
    // The first game ended with the block above, so Instance now belongs to this one.
    GameHarness next(prefs);
    next.RunFor(0.5);
    EXPECT_EQ(ExperienceProgress::Instance->experienceManager->CurrentLevel(), 2);
    EXPECT_EQ(ExperienceProgress::Instance->experienceManager->CurrentXP(), 7);
}

TEST(ExperienceGame, AStoredRecordOutOfRangeOrUnreadableIsKeptInRangeOrStartedAfresh) {
    // A level of 99 comes down to 8 and keeps its XP, while 0 and -4 are lifted to 1 and 0. A
    // value of the wrong type discards the whole record, so the valid 3 XP beside "two" are lost
    // as well.
    const struct {
        const char* stored;
        int level, xp;
    } cases[] = {
        {R"({"currentLevel":99,"currentXP":12})", 8, 12},
        {R"({"currentLevel":0,"currentXP":-4})", 1, 0},
        {R"({"currentLevel":"two","currentXP":3})", 1, 0},
        {"not json at all", 1, 0},
    };
    for (const auto& c : cases) {
        std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
        prefs->SetString(ExperienceProgress::DataKey(0), c.stored);
        GameHarness game(prefs);
        game.RunFor(0.5);
        const ExperienceManager& experience = *ExperienceProgress::Instance->experienceManager;
        EXPECT_EQ(experience.CurrentLevel(), c.level) << c.stored;
        EXPECT_EQ(experience.CurrentXP(), c.xp) << c.stored;
        EXPECT_EQ(Stored(*prefs).level, c.level) << "the repaired record is stored again";
    }
}

}  // namespace
}  // namespace game
