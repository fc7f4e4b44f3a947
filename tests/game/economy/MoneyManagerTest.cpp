/*
 * Checks the money account through the hooks it raises, the balance it keeps and the save record
 * behind it. A gain or a spend changes the balance and the current world's record together, raises
 * its hooks, and moves the displayed value when a gain asks for it or when money is spent.
 * Entering a world points the account at that world's record, and storage changes when the save
 * manager saves. The remaining tests cover number formats and the reading of the money asset.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/json/ContentError.h"
#include "engine/json/ContentFile.h"
#include "engine/platform/DebugActions.h"
#include "game/economy/Cheats.h"
#include "tests/game/economy/EconomyFixture.h"

namespace game {
namespace {

// Records what the account raised, in order: "added 50", "earned 50" (without bonus),
// "spent 20", "shown 70".
class MoneyManagerTest : public EconomyTest {
protected:
    // The hooks are subscribed after the base set-up, so what entering world 0 raises stays out of
    // the log.
    void SetUp() override {
        EconomyTest::SetUp();
        money->onMoneyAdded.Subscribe([this](float v) { Note("added", v); });
        money->onMoneyAddedWithoutBonus.Subscribe([this](float v) { Note("earned", v); });
        money->onMoneySpent.Subscribe([this](float v) { Note("spent", v); });
        moneyData.onVisualValueChanged.Subscribe([this](float v) { Note("shown", v); });
    }
    // The cast to int makes an entry read "added 50"; a float would be written with six decimals.
    void Note(const char* what, float value) {
        log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(value)));
    }

    std::vector<std::string> log;
};

// World 1 has no record until it is entered. The wake creates one with a balance of 0, which makes
// two records in the container, and world 0's 300 is untouched when the account returns to it.
TEST_F(MoneyManagerTest, EachWorldHasItsOwnBalance) {
    money->AddMoney(300, false, true);
    EXPECT_EQ(SaveManager::GetMoneySaveData(0).MoneyAmount, 300);

    Enter(1);  // never played
    EXPECT_EQ(money->balance(), 0);
    EXPECT_EQ(moneyData.VisualValue(), 0.0f);
    ASSERT_NE(money->moneySaveData(), nullptr);
    EXPECT_EQ(money->moneySaveData()->worldIndex, 1);
    EXPECT_EQ(SaveManager::saveContainer()->progression.moneySaveDatas.size(), 2u);

    log.clear();
    Enter(0);
    EXPECT_EQ(money->balance(), 300);
    EXPECT_EQ(log, (std::vector<std::string>{"shown 300"}));  // a wake is no gain
}

// The gain is first held in the save container in memory. Reading the stored text back through
// FromJson proves that the world index and the amount survive the whole trip.
TEST_F(MoneyManagerTest, BalanceReachesTheStoredDocumentWithTheNextForcedSave) {
    money->AddMoney(75, false, false);
    EXPECT_FALSE(prefs->HasKey(SaveContainer::kStorageKey));  // the account never saves by itself
    SaveManager::Save(true);
    const auto stored = SaveContainer::FromJson(prefs->GetString(SaveContainer::kStorageKey), {}, nullptr);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->progression.moneySaveDatas.size(), 1u);
    EXPECT_EQ(stored->progression.moneySaveDatas[0].worldIndex, 0);
    EXPECT_EQ(stored->progression.moneySaveDatas[0].MoneyAmount, 75);
}

// The two flags are independent: a bonus leaves out the "earned" hook, and updateUI decides
// whether the shown value moves. The log also fixes the order, added before earned before shown.
TEST_F(MoneyManagerTest, GainsRaiseTheirHooksAndShowOnlyWhenAsked) {
    struct Case {
        bool isBonus;
        bool updateUI;
        std::vector<std::string> raised;
    };
    const Case cases[] = {
        {false, true, {"added 50", "earned 50", "shown 50"}},
        {false, false, {"added 50", "earned 50"}},
        {true, true, {"added 50", "shown 50"}},
        {true, false, {"added 50"}},
    };
    for (const Case& c : cases) {
        Enter(0);
        // The balance carries over from the row before, so it is spent down to 0 and the shown
        // value reset. The log is cleared after that, because these steps raise hooks themselves.
        money->HasMoneyThenSpend(money->balance());
        moneyData.SetVisualValue(0.0f);
        log.clear();
        money->AddMoney(50, c.isBonus, c.updateUI);
        EXPECT_EQ(log, c.raised) << "bonus " << c.isBonus << ", shown " << c.updateUI;
        EXPECT_EQ(money->balance(), 50);
        EXPECT_EQ(SaveManager::GetMoneySaveData(0).MoneyAmount, 50);
    }
}

// A price equal to the balance can be paid, half a unit more cannot. A spend moves the shown value
// before it raises "spent", so a listener to that hook already finds the display up to date.
TEST_F(MoneyManagerTest, SpendingTheWholeBalanceWorksOnceThenNothingMore) {
    money->AddMoney(120, false, false);
    log.clear();
    EXPECT_TRUE(money->HasMoney(120.0f));
    EXPECT_FALSE(money->HasMoney(120.5f));
    EXPECT_TRUE(money->HasMoneyThenSpend(120));
    EXPECT_EQ(log, (std::vector<std::string>{"shown 0", "spent 120"}));
    EXPECT_EQ(SaveManager::GetMoneySaveData(0).MoneyAmount, 0);

    log.clear();
    // A refused spend has no side effects: no hook is raised and the balance stays at 0.
    EXPECT_FALSE(money->HasMoneyThenSpend(1));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(money->balance(), 0);
}

// From -40, the first large gain reaches INT_MAX - 40 and still fits. The second would pass the
// range of int, and the balance must stop at INT_MAX instead of wrapping round to a negative
// number.
TEST_F(MoneyManagerTest, GainsMayBeNegativeAndTheBalanceStopsAtTheEnds) {
    money->AddMoney(-40, false, false);
    EXPECT_EQ(money->balance(), -40);
    money->AddMoney(INT_MAX, false, false);
    money->AddMoney(INT_MAX, false, false);
    EXPECT_EQ(money->balance(), INT_MAX);
}

// The missing "earned" entry is what shows that the cheat counts as a bonus.
TEST_F(MoneyManagerTest, TheMoneyCheatIsAShownBonus) {
    engine::DebugActions actions;
    Cheats::Register(actions);
    log.clear();
    ASSERT_TRUE(actions.Run(Cheats::kGiveMoneyAction));
    EXPECT_EQ(log, (std::vector<std::string>{"added 10000", "shown 10000"}));
}

// The first account keeps the static instance, and the second gets no save record from the wakes.
// The first is disabled while world 1 is current with 0, so had it followed the last wake, it
// would hold world 0's 300.
TEST_F(MoneyManagerTest, ADisabledOrSecondAccountIgnoresWakes) {
    MoneyData otherMoney{0, "Money", 1};
    auto& second = engine.scene().CreateGameObject("Second").AddComponent<MoneyManager>(otherMoney);
    EXPECT_EQ(MoneyManager::Instance, money);
    Enter(0);
    money->AddMoney(300, false, true);
    Enter(1);
    money->SetEnabled(false);
    Enter(0);
    EXPECT_EQ(money->balance(), 0);  // still world 1's
    EXPECT_EQ(second.moneySaveData(), nullptr);
}

// Halves go to the even hundred: 150 is 1.5 hundreds and becomes 200, while 250 is 2.5 and also
// becomes 200. Rounding halves away from zero would give 300 for the latter.
TEST(MoneyFormats, RoundToHundredTakesHalvesToEven) {
    struct Case {
        float value;
        float rounded;
    };
    const Case cases[] = {
        {149.0f, 100.0f}, {150.0f, 200.0f}, {250.0f, 200.0f}, {251.0f, 300.0f}, {-150.0f, -200.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(MoneyManager::RoundToHundred(c.value), c.rounded) << c.value;
}

// The value is divided by 1000 whatever its size, so 0 gives "0k", and decimals appear as far as
// they are needed: 1234 gives "1.234k", 20000 gives "20k".
TEST(MoneyFormats, ThousandsWithASmallK) {
    EXPECT_EQ(MoneyManager::ConvertToStringK(1500.0f), "1.5k");
    EXPECT_EQ(MoneyManager::ConvertToStringK(1234.0f), "1.234k");
    EXPECT_EQ(MoneyManager::ConvertToStringK(20000.0f), "20k");
    EXPECT_EQ(MoneyManager::ConvertToStringK(0.0f), "0k");
}

// The current value starts equal to the default read from the file. A wrong type is reported with
// the file name and the field, so the faulty entry can be found from the message alone.
TEST(MoneyContent, TheAssetStartsAtItsDefaultAndNamesABadField) {
    const auto file =
        engine::ContentFile::Parse(R"({"defaultValue": 25, "icon": "Gold", "saveID": 3})", "money.json");
    const std::unique_ptr<MoneyData> read = MoneyData::FromJson(file.root());
    EXPECT_EQ(read->Value(), 25);
    EXPECT_EQ(read->DefaultValue(), 25);
    EXPECT_EQ(read->icon, "Gold");
    EXPECT_EQ(read->SaveID(), 3);

    const auto bad = engine::ContentFile::Parse(R"({"defaultValue": "many"})", "money.json");
    // ADD_FAILURE is reached when nothing was thrown. It records a failure without throwing, so
    // the handler below does not hide it.
    try {
        MoneyData::FromJson(bad.root());
        ADD_FAILURE() << "accepted a text as the default";
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(std::string(error.what()), "money.json: defaultValue: expected a whole number in range");
    }
}

}  // namespace
}  // namespace game
