/*
 * Checks a single upgrade track from storage to purchase, then the manager that sets up a list of
 * tracks, then the reading of tracks from JSON. A track loads its level from the prefs in Init,
 * publishes that row's value and price under names in the scene's observables, and on purchase
 * goes through money, analytics and storage in a fixed order. The fixture tests share one
 * in-memory store and one scene, while the content tests need neither. Init must run before a
 * track's published values mean anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/json/ContentFile.h"
#include "engine/observable/Observable.h"
#include "engine/prefs/Prefs.h"
#include "game/economy/MoneyData.h"
#include "game/economy/MoneyManager.h"
#include "game/progression/UpgradeData.h"
#include "game/progression/UpgradeManager.h"
#include "game/services/MemoryAnalyticsService.h"
#include "game/services/StudioAnalytics.h"

namespace game {
namespace {

using Log = std::vector<std::string>;
using Rows = std::vector<UpgradeData::UpgradeStructure>;

// Five levels of walking speed; the top row's price is never charged.
const Rows kSpeedRows = {{3.0f, 10}, {3.5f, 20}, {4.0f, 40}, {4.5f, 80}, {5.0f, 999}};

// Builds a small scene with only analytics and money, so every stored level, published value and
// event in a test comes from the tracks that test makes.
class UpgradesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store goes into the scene first, so that components created and tracks bound
        // afterwards find it there.
        engine.scene().SetPrefs(prefs.get());
        engine::Scene& scene = engine.scene();
        auto sink = std::make_unique<MemoryAnalyticsService>();
        // The raw pointer is taken before the sink is moved away. The component owns the sink from
        // then on, so this pointer is good only while the scene keeps that component.
        analytics = sink.get();
        scene.CreateGameObject("analytics").AddComponent<StudioAnalytics>(std::move(sink));
        money = &scene.CreateGameObject("money").AddComponent<MoneyManager>(moneyData);
    }

    // Makes a bound track that has not loaded yet: a test can still write a stored level before it
    // calls Init. Each track lives behind its own unique_ptr, so the returned reference stays
    // valid when a later call makes the vector grow.
    UpgradeData& Track(const std::string& name, const Rows& rows = kSpeedRows) {
        auto& track = *tracks.emplace_back(std::make_unique<UpgradeData>());
        track.playerPrefName = name;
        track.floatScriptableDataName = name + ".value";
        track.priceIntDataName = name + ".price";
        track.ugradeLevels = rows;
        track.Bind(engine.scene());
        return track;
    }
    // What a consumer of the track reads: the bank's values of the same names.
    float Value(const std::string& name) {
        return engine.scene().observables().Float(name + ".value").value();
    }
    int Price(const std::string& name) { return engine.scene().observables().Int(name + ".price").value(); }
    // The default of -1 tells a level that was never stored from a stored level 0.
    int StoredLevel(const std::string& name) const { return prefs->GetInt(name + "_LEVEL", -1); }

    // Members are destroyed in reverse order, so the engine and its scene go before the prefs, the
    // money data and the tracks they refer to. Moving the engine above them would leave it with
    // dangling references during teardown.
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    MoneyData moneyData{0, "Coin", 0};
    std::vector<std::unique_ptr<UpgradeData>> tracks;  ///< the content's assets outlive the scene
    engine::Engine engine;
    MemoryAnalyticsService* analytics = nullptr;
    MoneyManager* money = nullptr;
};

TEST_F(UpgradesTest, FirstRunStoresLevelZeroAndPublishesTheFirstRow) {
    UpgradeData& speed = Track("W1_SPEED");
    // Makes sure the 0 read below was written by Init and was not there before.
    ASSERT_FALSE(prefs->HasKey("W1_SPEED_LEVEL"));
    speed.Init();
    EXPECT_EQ(StoredLevel("W1_SPEED"), 0);
    EXPECT_EQ(speed.GetLevel(), 0);
    EXPECT_EQ(Value("W1_SPEED"), 3.0f);
    EXPECT_EQ(Price("W1_SPEED"), 10);
    EXPECT_EQ(speed.GetScriptableDataValue(), 3.0f);
    // The text counts from one, so level 0 reads as Lv.1.
    EXPECT_EQ(speed.GetLevelTextDisplay(), "Lv.1");
}

TEST_F(UpgradesTest, StoredLevelIsLoadedAndClampedIntoTheTable) {
    // The table has rows 0 to 4: -3 is raised to 0, 9 is lowered to 4, and 2 and 4 pass unchanged.
    const struct { int stored, level; } cases[] = {{-3, 0}, {2, 2}, {4, 4}, {9, 4}};
    UpgradeData& speed = Track("W1_SPEED");
    for (const auto& one : cases) {
        prefs->SetInt("W1_SPEED_LEVEL", one.stored);
        // The same track is loaded again for each case, which works because Init reads the store
        // anew and replaces the level it held.
        speed.Init();
        EXPECT_EQ(speed.GetLevel(), one.level) << one.stored;
        EXPECT_EQ(Value("W1_SPEED"), kSpeedRows[static_cast<std::size_t>(one.level)].upgradeDataValue)
            << one.stored;
        EXPECT_EQ(Price("W1_SPEED"), kSpeedRows[static_cast<std::size_t>(one.level)].upgradePrice)
            << one.stored;
    }
}

TEST_F(UpgradesTest, PurchaseReportsTheOldLevelThenPublishesValueAndPriceThenStoresThenRaises) {
    UpgradeData& speed = Track("W1_SPEED");
    speed.Init();
    Log log;
    // Counts the events at the moment it is called, so a log line shows whether analytics had
    // already been told.
    const auto sent = [&] {
        return std::to_string(analytics->NamesStartingWith("CharacterUpgrades:").size());
    };
    // The listeners join after Init, so the first row's publication stays out of the log and the
    // purchase alone fills it.
    engine.scene().observables().Float("W1_SPEED.value").changed.Subscribe([&](float value) {
        log.push_back("value " + std::to_string(value) + " after " + sent() + " event");
    });
    // The store is read inside the callback, which catches the level as it stands while the price
    // is being published.
    engine.scene().observables().Int("W1_SPEED.price").changed.Subscribe([&](int price) {
        log.push_back("price " + std::to_string(price) + " stored " +
                      std::to_string(StoredLevel("W1_SPEED")));
    });
    speed.onUpgrade.Subscribe(
        [&] { log.push_back("upgraded, stored " + std::to_string(StoredLevel("W1_SPEED"))); });

    money->AddMoney(9, false, false);
    EXPECT_FALSE(speed.IsBuyable());
    speed.Buy();  // one short: nothing happens
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(money->balance(), 9);

    money->AddMoney(1, false, false);
    EXPECT_TRUE(speed.IsBuyable());  // exactly the price
    speed.Buy();
    // The purchase moves from row 0 to row 1. The event is out before 3.5 is published, the price
    // becomes 20 while the store still holds 0, and onUpgrade fires once the store holds 1. A
    // listener that reads the store on a price change therefore sees the previous level.
    EXPECT_EQ(log, (Log{"value 3.500000 after 1 event", "price 20 stored 0", "upgraded, stored 1"}));
    EXPECT_EQ(analytics->NamesStartingWith("CharacterUpgrades:"),
              Log{"CharacterUpgrades:W1_SPEED:W1_SPEED_Level_1"});
    EXPECT_EQ(money->balance(), 0);
    EXPECT_EQ(speed.GetLevel(), 1);
    // The balance is 0 and the next level costs 20.
    EXPECT_FALSE(speed.IsBuyable());
}

TEST_F(UpgradesTest, TheTopLevelIsNeverBoughtWhateverTheMoney) {
    UpgradeData& speed = Track("W1_SPEED");
    prefs->SetInt("W1_SPEED_LEVEL", 2);
    speed.Init();
    // Completion is the level over the last row's index: 2 / 4 gives 0.5, and 4 / 4 gives 1
    // further down.
    EXPECT_FLOAT_EQ(speed.GetPercentCompletion(), 0.5f);
    EXPECT_FALSE(speed.isMaxed());

    prefs->SetInt("W1_SPEED_LEVEL", 4);
    speed.Init();
    // Far more than the top row's 999, so the refusals below cannot come from a lack of money.
    money->AddMoney(100'000, false, false);
    EXPECT_TRUE(speed.isMaxed());
    EXPECT_TRUE(speed.isAboutToBeMaxed());
    EXPECT_FLOAT_EQ(speed.GetPercentCompletion(), 1.0f);
    EXPECT_FALSE(speed.IsBuyable());
    speed.Buy();
    // Forcing skips the payment but still stops at the last row, so the level cannot run past the
    // table.
    speed.ForceUpgrade();
    EXPECT_EQ(speed.GetLevel(), 4);
    EXPECT_EQ(money->balance(), 100'000);
    EXPECT_EQ(analytics->events().size(), 0u);
}

TEST_F(UpgradesTest, ResetKeepsThePublishedValueUntilTheNextInit) {
    UpgradeData& speed = Track("W1_SPEED");
    speed.Init();
    speed.ForceUpgrade();
    speed.ForceUpgrade();
    EXPECT_EQ(money->balance(), 0);  // forced levels are free
    EXPECT_EQ(StoredLevel("W1_SPEED"), 2);

    // Reset puts the level back to 0 in the track and in the store but publishes nothing.
    // Consumers go on reading row 2, with its 4.0 and its price of 40, until Init publishes row 0.
    speed.Reset();
    EXPECT_EQ(speed.GetLevel(), 0);
    EXPECT_EQ(StoredLevel("W1_SPEED"), 0);
    EXPECT_EQ(Value("W1_SPEED"), 4.0f);
    EXPECT_EQ(Price("W1_SPEED"), 40);
    speed.Init();
    EXPECT_EQ(Value("W1_SPEED"), 3.0f);
    EXPECT_EQ(Price("W1_SPEED"), 10);
}

// Stands in for the list of upgrade buttons: making a button loads its track.
class RecordingPanel : public UpgradePanelPort {
public:
    // Keeps only the log's address, so the log must outlive the panel.
    explicit RecordingPanel(Log& log) : log_(&log) {}
    void Clear() override { log_->push_back("clear"); }
    void AddElement(UpgradeData& track) override {
        track.Init();
        log_->push_back("add " + track.playerPrefName);
    }

private:
    Log* log_;
};

// Writes to the same log as the panel, which makes the order between the two ports visible.
class RecordingOnboarding : public UpgradeOnboardingPort {
public:
    explicit RecordingOnboarding(Log& log) : log_(&log) {}
    void StartFromUpgradeManager() override { log_->push_back("tutorial"); }

private:
    Log* log_;
};

TEST_F(UpgradesTest, SetupRebuildsThePanelInTrackOrderThenOffersTheTutorial) {
    // Stored before Setup, so that the 6.0 checked at the end shows the level was loaded: a track
    // left at level 0 would publish 5.0.
    prefs->SetInt("W1_CAPACITY_LEVEL", 1);
    UpgradeManager& manager = engine.scene()
                                  .CreateGameObject("upgrades")
                                  .AddComponent<UpgradeManager>(std::vector<UpgradeData*>{
                                      &Track("W1_SPEED"), &Track("W1_CAPACITY", {{5.0f, 15}, {6.0f, 30}})});
    Log log;
    RecordingPanel panel(log);
    RecordingOnboarding onboarding(log);
    // The manager gets plain addresses of locals, so Setup has to run while both are in scope.
    manager.panel = &panel;
    manager.onboarding = &onboarding;
    manager.Setup();
    // The old rows are cleared before new ones are added, and the tutorial comes last, when all
    // the rows exist.
    EXPECT_EQ(log, (Log{"clear", "add W1_SPEED", "add W1_CAPACITY", "tutorial"}));
    EXPECT_EQ(Value("W1_CAPACITY"), 6.0f);
}

TEST_F(UpgradesTest, SetupWithoutAPanelLoadsTheTracksItself) {
    prefs->SetInt("W1_CAPACITY_LEVEL", 1);
    UpgradeManager& manager = engine.scene()
                                  .CreateGameObject("upgrades")
                                  .AddComponent<UpgradeManager>(std::vector<UpgradeData*>{
                                      &Track("W1_SPEED"), &Track("W1_CAPACITY", {{5.0f, 15}, {6.0f, 30}})});
    // With no panel there is no AddElement to load the tracks, so Setup has to call for the
    // loading itself. The level 0 stored for W1_SPEED shows that it did.
    manager.Setup();
    EXPECT_EQ(Value("W1_SPEED"), 3.0f);
    EXPECT_EQ(Value("W1_CAPACITY"), 6.0f);
    EXPECT_EQ(StoredLevel("W1_SPEED"), 0);
}

TEST_F(UpgradesTest, CheckUpgradesBuyableCountsAffordableTracksBelowTheTop) {
    // This is the level key of the track named W1_TOP. Level 1 is the last of its two rows, so it
    // starts at the top.
    prefs->SetInt("W1_TOP_LEVEL", 1);
    UpgradeManager& manager = engine.scene()
                                  .CreateGameObject("upgrades")
                                  .AddComponent<UpgradeManager>(std::vector<UpgradeData*>{
                                      &Track("W1_SPEED"), &Track("W1_CAPACITY", {{5.0f, 15}, {6.0f, 30}}),
                                      &Track("W1_TOP", {{1.0f, 1}, {2.0f, 1}})});
    manager.Setup();
    EXPECT_EQ(manager.CheckUpgradesBuyable(), 0);
    money->AddMoney(15, false, false);
    // Each track is compared with the whole balance, not with what would be left after buying
    // another: 15 covers 10 and 15 separately, though not their sum of 25. W1_TOP costs 1 but is
    // not counted because it is at its top.
    EXPECT_EQ(manager.CheckUpgradesBuyable(), 2);
    // A negative amount takes money away: 15 - 6 leaves 9, one short of the cheapest track.
    money->AddMoney(-6, false, false);
    EXPECT_EQ(manager.CheckUpgradesBuyable(), 0);
}

// ---- content ------------------------------------------------------------------------------------

TEST(UpgradeDataContent, ATrackIsReadWithEveryField) {
    // Every field gets a value that differs from an empty or false default, so a field the reader
    // skipped would show up. The last row's price of 0 is accepted.
    const engine::ContentFile file = engine::ContentFile::Parse(
        R"({"playerPrefName":"W1_SPEED","floatScriptableData":"Villager.Speed","priceIntData":"Villager.SpeedPrice",)"
        R"("publicNameTitle":"Speed","upgrade_iconSprite":"IconSpeed","valueSuffix":" m/s","previewSuffixText":"!",)"
        R"("isPercentage":true,"ugradeLevels":[{"upgradeDataValue":1,"upgradePrice":50},)"
        R"({"upgradeDataValue":0.8,"upgradePrice":0}]})",
        "upgrades.json");
    const std::unique_ptr<UpgradeData> track = UpgradeData::FromJson(file.root());
    EXPECT_EQ(track->playerPrefName, "W1_SPEED");
    EXPECT_EQ(track->floatScriptableDataName, "Villager.Speed");
    EXPECT_EQ(track->priceIntDataName, "Villager.SpeedPrice");
    EXPECT_EQ(track->publicNameTitle, "Speed");
    EXPECT_EQ(track->upgrade_iconSprite, "IconSpeed");
    EXPECT_EQ(track->ValueSuffix(), " m/s");
    EXPECT_EQ(track->PreviewSuffixText(), "!");
    EXPECT_TRUE(track->IsPercentage());
    ASSERT_EQ(track->ugradeLevels.size(), 2u);
    EXPECT_EQ(track->GetValueByLevel(1), 0.8f);
    EXPECT_EQ(track->ugradeLevels[0].upgradePrice, 50);
}

TEST(UpgradeDataContent, ABadValueIsReportedWithItsField) {
    // The required names, all valid, so that a case built on them can fail only on the part it
    // adds.
    const std::string names = R"("playerPrefName":"W1_SPEED","floatScriptableData":"a","priceIntData":"b",)";
    // Each text pairs with the path the error must name. A missing key is reported against the
    // enclosing object, here the root with its empty path, while a key with a bad value is
    // reported by its own name, with the index for a row. A value of 0 is refused in a percentage
    // track.
    const struct {
        std::string text;
        const char* field;
    } cases[] = {
        {R"({"floatScriptableData":"a","priceIntData":"b","ugradeLevels":[{"upgradeDataValue":1,"upgradePrice":1}]})",
         ""},
        {R"({"playerPrefName":"","floatScriptableData":"a","priceIntData":"b","ugradeLevels":[]})",
         "playerPrefName"},
        {"{" + names + R"("ugradeLevels":[]})", "ugradeLevels"},
        {"{" + names +
             R"("ugradeLevels":[{"upgradeDataValue":1,"upgradePrice":1},{"upgradeDataValue":2,"upgradePrice":-5}]})",
         "ugradeLevels[1].upgradePrice"},
        {"{" + names + R"("isPercentage":true,"ugradeLevels":[{"upgradeDataValue":0,"upgradePrice":1}]})",
         "ugradeLevels[0].upgradeDataValue"},
        {"{" + names + R"("ugradeLevels":[{"upgradeDataValue":"fast","upgradePrice":1}]})",
         "ugradeLevels[0].upgradeDataValue"},
    };
    for (const auto& one : cases) {
        const engine::ContentFile file = engine::ContentFile::Parse(one.text, "upgrades.json");
        try {
            UpgradeData::FromJson(file.root());
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted " << one.text;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), "upgrades.json");
            EXPECT_EQ(error.field(), one.field) << error.what();
        }
    }
}

}  // namespace
}  // namespace game
