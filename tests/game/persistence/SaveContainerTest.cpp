/*
 * Checks the save document by itself first, then the manager that loads and stores it. The
 * document tests turn a SaveContainer into JSON text and back, covering exact form, older texts,
 * damage and dates. The manager tests put texts into an in-memory preference store before a
 * SaveManager starts, then look at the container it holds and the keys it leaves behind. The
 * manager is reached through static members, so one test's manager must be gone before another can
 * take over. A fixed time, kMorning, stands in for the present wherever a date is missing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <nlohmann/json.hpp>
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

#include "game/persistence/SaveCopies.h"
#include "game/persistence/SaveManager.h"

namespace game {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

// Dates are written in local time; pin the zone so the texts below are exact.
class UtcZone : public ::testing::Environment {
public:
    // Runs before the first test. The 1 overwrites a TZ already set in the environment, and tzset
    // makes the C library take up the new value.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};
// The initializer does the work: it registers the environment before main runs the tests.
// GoogleTest owns the object and deletes it, so it must not be deleted here.
const auto* const utcZone = ::testing::AddGlobalTestEnvironment(new UtcZone);

// Built from sys_days, so it is a UTC instant whatever the zone. Its six fractional digits are
// written as seven, 123456 becoming .1234560.
const Progression::TimePoint kMorning =
    sys_days(std::chrono::year(2026) / 12 / 23) + 7h + 46min + 13s + 123456us;

// The whole text is compared, so key order, key spelling and the absence of spaces are part of
// what is kept. A new field or a changed default must be added here too.
TEST(SaveContainer, NewDocumentHasTheDefaultsInTheirExactForm) {
    const SaveContainer container("1.2.3", kMorning);
    EXPECT_EQ(container.ToJson(),
              R"({"appVersion":"1.2.3","noads":false,"isGdprAccepted":true,"listenToGdprEvent":true,)"
              R"("isFirstLaunch":true,"settings":{"isVibrationsOn":true,"isSoundsOn":true},)"
              R"("progression":{"onBoardingStep":0,"savedDateTime":"2026-12-23T07:46:13.1234560+00:00",)"
              R"("currentWorldIndex":0,"treeHarvestedCount":0,"stoneHarvestedCount":0,)"
              R"("harvestableDataDict":{},"buildingDataList":[],"moneySaveDatas":[]}})");
}

TEST(SaveContainer, EveryRecordSurvivesARoundTrip) {
    SaveContainer container("1.0", kMorning);
    container.noads = true;
    container.settings.isSoundsOn = false;
    Progression& progression = container.progression;
    progression.onBoardingStep = 5;
    progression.currentWorldIndex = 1;
    progression.treeHarvestedCount = 12;
    // The first four values make up the key and the last is the amount left. Stone is number 1, so
    // this record is stored under 1_0_2_15.
    const HarvestableData stone{HarvestableObjectTypeEnum::Stone, 0, 2, 15, 7};
    progression.harvestableDataDict.Insert(stone.Key(), stone);
    progression.buildingDataList.push_back({BuildingElementTypeEnum::House, 1, 3, 2, true});
    progression.moneySaveDatas.push_back({1, 950});

    const std::string text = container.ToJson();
    EXPECT_NE(text.find(R"("1_0_2_15":{"objectType":1,"harvestableObjectWorldIndex":0,)"), std::string::npos);
    EXPECT_NE(text.find(R"("MoneyAmount":950)"), std::string::npos);

    std::string error;
    const auto back = SaveContainer::FromJson(text, kMorning, &error);
    ASSERT_TRUE(back) << error;
    // Comparing the rewritten text covers every field at once, including those not set above,
    // provided ToJson writes them.
    EXPECT_EQ(back->ToJson(), text);
}

// A key the document lacks keeps its default, an unknown key is passed over, and a missing
// savedDateTime becomes the time handed to FromJson.
TEST(SaveContainer, OlderDocumentKeepsDefaultsAndMatchesKeysIgnoringCase) {
    // CURRENTWORLDINDEX and moneyAmount differ in case from the keys ToJson writes,
    // currentWorldIndex and MoneyAmount, and must still be found.
    const std::string old = R"({"appVersion":"0.1","unknown":[1,2],"progression":{"CURRENTWORLDINDEX":2,)"
                            R"("moneySaveDatas":[{"worldIndex":2,"moneyAmount":40}]}})";
    std::string error;
    const auto container = SaveContainer::FromJson(old, kMorning, &error);
    ASSERT_TRUE(container) << error;
    EXPECT_EQ(container->progression.currentWorldIndex, 2);
    EXPECT_EQ(container->progression.moneySaveDatas.at(0).MoneyAmount, 40);
    EXPECT_EQ(container->progression.onBoardingStep, 0);
    EXPECT_TRUE(container->isGdprAccepted);
    EXPECT_TRUE(container->settings.isVibrationsOn);
    EXPECT_EQ(container->progression.savedDateTime, kMorning);
}

// Valid JSON is not enough: a list or a bare string is refused as well, because the top level must
// be an object. A refusal returns null and always fills in the error here.
TEST(SaveContainer, TextsThatAreNotADocumentAreRefused) {
    for (const char* text : {"{", "[1,2]", "\"save\"", "{\"progression\":}", "garbage"}) {
        std::string error;
        EXPECT_EQ(SaveContainer::FromJson(text, kMorning, &error), nullptr) << text;
        EXPECT_NE(error, "") << text;
    }
}

TEST(SaveContainer, RecordChangedInPlaceIsWrittenByTheNextSave) {
    SaveContainer container("1.0", kMorning);
    const HarvestableData tree{HarvestableObjectTypeEnum::Tree, 0, 1, 4, 9};
    // Insert returns a reference to the record inside the dictionary, not to the local tree, so a
    // change made through it reaches the document.
    HarvestableData& stored = container.progression.harvestableDataDict.Insert(tree.Key(), tree);
    EXPECT_NE(container.ToJson().find(R"("amountOfResourceLeft":9)"), std::string::npos);
    stored.amountOfResourceLeft = 8;
    // ToJson reads the live records on each call. Caching its text would break callers that change
    // a record in place.
    EXPECT_NE(container.ToJson().find(R"("amountOfResourceLeft":8)"), std::string::npos);
}

TEST(DateTime, LocalTextsParseBackToTheSameInstant) {
    Progression::TimePoint parsed;
    // 08:46 at one hour ahead of UTC is 07:46 UTC, so this is kMorning. The next text gives the
    // same instant with Z and six fractional digits.
    ASSERT_TRUE(ParseDateTime("2026-12-23T08:46:13.1234560+01:00", &parsed));
    EXPECT_EQ(parsed, kMorning);
    ASSERT_TRUE(ParseDateTime("2026-12-23T07:46:13.123456Z", &parsed));
    EXPECT_EQ(parsed, kMorning);
    // An empty text, a date alone, month 13 and a time without a zone offset all fail. The offset
    // is required, since without it the instant would be ambiguous.
    for (const char* bad : {"", "2026-12-23", "2026-13-01T00:00:00Z", "2026-12-23T07:46:13", "x"}) {
        EXPECT_FALSE(ParseDateTime(bad, &parsed)) << bad;
    }
}

// Each text is damage the reader must turn down with a reason naming where it is, never read as
// defaults (its next save would silently overwrite the player's progress).
TEST(SaveContainer, DamagedDocumentsAreRefusedWithTheReasonAndThePlace) {
    // Deep enough that a reader recursing once per bracket could run out of stack, so the depth
    // limit has to stop it with an ordinary error.
    const std::string deep = std::string(150'000, '[') + std::string(150'000, ']');
    // The value alone is as long as the limit, so the braces, key and quotes around it push the
    // document over.
    std::string large = R"({"appVersion":")" + std::string(SaveContainer::kMaxDocumentBytes, 'v') + R"("})";
    // The second case sits just past the depth limit: the outer object is one level and the 64
    // brackets bring it to 65. Number cases cover a value too large for an int, a fraction and a
    // text. Enum values are held to their range, so 10 fails where 0 to 9 are allowed. A repeated
    // key is refused at every depth tried, because keeping either value would silently drop the
    // other.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {deep, "nested more than 64 levels deep"},
        {"{\"settings\":" + std::string(64, '[') + std::string(64, ']') + "}",
         "nested more than 64 levels deep"},
        {large, "over the limit of 1048576"},
        {R"({"progression":{"currentWorldIndex":1e20}})",
         "progression.currentWorldIndex: must be a whole number"},
        {R"({"progression":{"currentWorldIndex":2.5}})",
         "progression.currentWorldIndex: must be a whole number"},
        {R"({"progression":{"onBoardingStep":"three"}})",
         "progression.onBoardingStep: must be a whole number"},
        {R"({"progression":5})", "progression: must be an object"},
        {R"({"noads":"yes"})", "noads: must be true or false"},
        {R"({"progression":{"buildingDataList":{"level":1}}})",
         "progression.buildingDataList: must be a list"},
        {R"({"progression":{"buildingDataList":[{"level":1},{"level":null}]}})",
         "progression.buildingDataList[1].level: must be a whole number"},
        {R"({"progression":{"buildingDataList":[{"buildingElementType":10}]}})",
         "progression.buildingDataList[0].buildingElementType: must be a number from 0 to 9"},
        {R"({"progression":{"harvestableDataDict":{"0_0_0_1":{"objectType":-1}}}})",
         "progression.harvestableDataDict.0_0_0_1.objectType: must be a number from 0 to 1"},
        {R"({"progression":{"harvestableDataDict":{"0_0_0_1":{},"0_0_0_1":{}}}})",
         "the key \"0_0_0_1\" is given twice"},
        {R"({"progression":{"currentWorldIndex":1},"progression":{"currentWorldIndex":2}})",
         "the document: the key \"progression\" is given twice"},
        {R"({"progression":{"moneySaveDatas":[{"MoneyAmount":5,"MoneyAmount":9}]}})",
         "progression.moneySaveDatas[0]: the key \"MoneyAmount\" is given twice"},
        {"[1, 2]", "not a JSON object"},
        {R"({"progression": [broken)", "not JSON"},
    };
    // Only part of the message is compared, so its wording around the reason may change. Failure
    // output is cut to 80 characters because two of the texts are huge.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(SaveContainer::FromJson(c.text, kMorning, &error), nullptr) << c.text.substr(0, 80);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text.substr(0, 80) << "\n" << error;
    }
}

// Unlike a wrong type, a date out of range does not refuse the document: the load succeeds and the
// time handed in replaces the date. Losing a date costs far less than losing the progress beside
// it.
TEST(SaveContainer, DatesOutsideTheYearsOfPlayReadAsAbsent) {
    for (const char* date :
         {"9999-01-01T00:00:00.0000000+00:00", "1999-12-31T23:59:59.0000000+00:00",
          "2201-01-01T00:00:00+00:00", "-001-01-01T00:00:00+00:00", "2026-12-23T-1:00:00+00:00"}) {
        const std::string text = std::string(R"({"progression":{"savedDateTime":")") + date + R"("}})";
        std::string error;
        const auto container = SaveContainer::FromJson(text, kMorning, &error);
        ASSERT_TRUE(container) << error;
        EXPECT_EQ(container->progression.savedDateTime, kMorning) << date;
    }
    Progression::TimePoint parsed;
    // The upper edge: the last second of 2200 is accepted, while the list above has the first
    // second of 2201 turned down.
    EXPECT_TRUE(ParseDateTime("2200-12-31T23:59:59.0000000+00:00", &parsed));
}

// ---- the manager --------------------------------------------------------------------------------

class SaveManagerTest : public ::testing::Test {
protected:
    // Both must be in place before Start, because the manager reads the store as it is created and
    // may need the time for a missing date.
    void SetUp() override {
        engine.scene().SetPrefs(prefs.get());
        engine.scene().wallClock().Pin(kMorning);
    }
    // The container can be read as soon as this returns, without running a frame. Tests that need
    // a stored document must therefore write it first.
    SaveManager& Start() { return engine.scene().CreateGameObject("save").AddComponent<SaveManager>("2.0"); }

    // Declared before the engine so that it is destroyed after it: the scene holds only a raw
    // pointer to this store.
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    engine::Engine engine;
};

TEST_F(SaveManagerTest, FirstStartMakesANewDocumentAndStoresNothingUntilAForcedSave) {
    Start();
    ASSERT_TRUE(SaveManager::saveContainer());
    EXPECT_TRUE(SaveManager::saveContainer()->isFirstLaunch);
    EXPECT_EQ(SaveManager::saveContainer()->appVersion, "2.0");
    // With nothing changed since the start, an unforced save leaves the store without a document.
    // Only the forced one below creates the key.
    SaveManager::Save(false);
    EXPECT_FALSE(prefs->HasKey(SaveContainer::kStorageKey));
    SaveManager::Save(true);
    EXPECT_TRUE(prefs->HasKey(SaveContainer::kStorageKey));
}

TEST_F(SaveManagerTest, StoredDocumentLoadsAsAReturningLaunch) {
    // This document is written with isFirstLaunch still true, its default. Loading is what turns
    // it false, and the running version replaces the stored 1.0 while the progress stays.
    SaveContainer earlier("1.0", kMorning);
    earlier.progression.currentWorldIndex = 1;
    prefs->SetString(SaveContainer::kStorageKey, earlier.ToJson());
    Start();
    EXPECT_FALSE(SaveManager::saveContainer()->isFirstLaunch);
    EXPECT_EQ(SaveManager::saveContainer()->appVersion, "2.0");
    EXPECT_EQ(SaveManager::saveContainer()->progression.currentWorldIndex, 1);
}

TEST_F(SaveManagerTest, UnreadableDocumentIsKeptAsideNeverOverwritten) {
    prefs->SetString(SaveContainer::kStorageKey, "{broken");
    // The first place for unreadable texts is already taken, so the new one must go to the key
    // ending in .2 instead of replacing the older text.
    prefs->SetString("Studio.Save.unreadable", "older");
    SaveManager& manager = Start();
    EXPECT_TRUE(SaveManager::saveContainer()->isFirstLaunch);
    EXPECT_EQ(prefs->GetString("Studio.Save.unreadable"), "older");
    EXPECT_EQ(prefs->GetString("Studio.Save.unreadable.2"), "{broken");
    ASSERT_TRUE(manager.unreadableNotice());
    EXPECT_NE(manager.unreadableNotice()->find("Studio.Save.unreadable.2"), std::string::npos);
}

TEST_F(SaveManagerTest, GoodCopiesRotateThroughThreeKeysAndAnUnreadableDocumentRestoresTheNewest) {
    Start();
    // Worlds 1, 2 and 3 go to keys 1, 2 and 3, and world 4 wraps round to key 1. Key 3 is then the
    // second newest.
    for (int world = 1; world <= 4; ++world) {
        SaveManager::saveContainer()->progression.currentWorldIndex = world;
        SaveManager::SaveWithCopy(true);
    }
    // Four copies in three keys: the first was written over; the newest is named.
    EXPECT_EQ(prefs->GetInt(SaveCopies::kLatestKey), 1);
    EXPECT_NE(prefs->GetString("Studio.Save.1").find("\"currentWorldIndex\":4"), std::string::npos);
    EXPECT_NE(prefs->GetString("Studio.Save.3").find("\"currentWorldIndex\":3"), std::string::npos);

    prefs->SetString("Studio.Save.1", "{damaged too");  // the newest copy is no good either
    // Well-formed JSON with a wrong type, so it is the field check that refuses it, not the
    // parser.
    prefs->SetString(SaveContainer::kStorageKey, "{\"progression\":{\"currentWorldIndex\":\"x\"}}");
    // The old manager has to go first, since one started beside it does nothing. The frame of zero
    // length gives the scene a turn to finish the removal.
    engine.scene().Destroy(*SaveManager::Instance);
    engine.Frame(0);
    // Capturing begins before Start because the messages are written while the manager is being
    // created.
    testing::internal::CaptureStderr();
    SaveManager& next = Start();
    const std::string told = testing::internal::GetCapturedStderr();
    // The main document and copy 1 both fail, so the search steps back to copy 3 and world 3. A
    // restored copy counts as a returning launch.
    EXPECT_EQ(SaveManager::saveContainer()->progression.currentWorldIndex, 3);
    EXPECT_FALSE(SaveManager::saveContainer()->isFirstLaunch);
    EXPECT_EQ(prefs->GetString("Studio.Save.unreadable"), "{\"progression\":{\"currentWorldIndex\":\"x\"}}");
    ASSERT_TRUE(next.unreadableNotice());
    EXPECT_NE(told.find("progression.currentWorldIndex: must be a whole number"), std::string::npos) << told;
    EXPECT_NE(told.find("\"Studio.Save.3\""), std::string::npos) << told;
}

TEST_F(SaveManagerTest, WithoutAGoodCopyAWholeNewGameStartsAndKeepsTheRecordsItOwned) {
    prefs->SetString(SaveContainer::kStorageKey, "{\"progression\":[");
    prefs->SetInt("WORLD_0_BUILDING_CURRENTREQUEST", 9);
    prefs->SetInt("0_WoodReserve", 120);
    prefs->SetInt("walking_speed_LEVEL", 3);
    prefs->SetFloat("UiScale", 1.25f);  // a setting, not progress: it stays
    // Start passes no list of owned keys, so the manager is made directly. The last key is not in
    // the store and must leave no entry among the kept records.
    engine.scene().CreateGameObject("save").AddComponent<SaveManager>(
        "2.0", std::vector<std::string>{"WORLD_0_BUILDING_CURRENTREQUEST", "0_WoodReserve",
                                        "walking_speed_LEVEL", "1_WoodReserve"});
    EXPECT_TRUE(SaveManager::saveContainer()->isFirstLaunch);
    for (const char* key : {"WORLD_0_BUILDING_CURRENTREQUEST", "0_WoodReserve", "walking_speed_LEVEL"})
        EXPECT_FALSE(prefs->HasKey(key)) << key;
    EXPECT_EQ(prefs->GetFloat("UiScale"), 1.25f);
    // Compared as parsed JSON, so the order of keys and the spacing do not matter. The values must
    // keep their type, as numbers and not texts.
    EXPECT_EQ(nlohmann::json::parse(prefs->GetString(SaveManager::kUnreadableRecordsKey)),
              nlohmann::json::parse(
                  R"({"WORLD_0_BUILDING_CURRENTREQUEST":9,"0_WoodReserve":120,"walking_speed_LEVEL":3})"));
}

TEST_F(SaveManagerTest, RecordsAreFoundUpdatedAndAppendedAsTheRulesSay) {
    Start();
    const HarvestableData first{HarvestableObjectTypeEnum::Stone, 0, 2, 15, 10};
    SaveManager::AddOrUpdateHarvestableData(first, false);
    // Same type and position, so the same key: the amount is replaced and no second record
    // appears. The lookup for a tree at that position finds nothing, as the type is part of the
    // key.
    SaveManager::AddOrUpdateHarvestableData({HarvestableObjectTypeEnum::Stone, 0, 2, 15, 4}, false);
    const HarvestableData* stored =
        SaveManager::Instance->GetHarvestableData(HarvestableObjectTypeEnum::Stone, 0, 2, 15);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->amountOfResourceLeft, 4);
    EXPECT_EQ(SaveManager::Instance->GetHarvestableData(HarvestableObjectTypeEnum::Tree, 0, 2, 15), nullptr);

    // World, type and the third number identify a building. The data passed here is left at its
    // defaults, and the stored record takes its type from the arguments.
    SaveManager::AddOrUpdateBuildingData(0, BuildingElementTypeEnum::House, 1, {});
    SaveManager::AddOrUpdateBuildingData(0, BuildingElementTypeEnum::Fence, 1, {});
    BuildingData upgraded;
    upgraded.level = 3;
    SaveManager::AddOrUpdateBuildingData(0, BuildingElementTypeEnum::House, 1, upgraded);
    const auto& buildings = SaveManager::saveContainer()->progression.buildingDataList;
    ASSERT_EQ(buildings.size(), 2u);
    // An update happens in place: the house keeps the first position and the fence stays second.
    EXPECT_EQ(buildings[0].level, 3);
    EXPECT_EQ(buildings[1].buildingElementType, BuildingElementTypeEnum::Fence);

    MoneySaveData& money = SaveManager::GetMoneySaveData(4);
    // The first request for a world adds its record and later ones return the same object. Equal
    // addresses and a size of 1 show that nothing was added twice.
    EXPECT_EQ(&SaveManager::GetMoneySaveData(4), &money);
    EXPECT_EQ(SaveManager::saveContainer()->progression.moneySaveDatas.size(), 1u);
}

TEST_F(SaveManagerTest, SecondManagerDoesNothing) {
    Start();
    SaveContainer* first = SaveManager::saveContainer();
    Start();
    // The same pointer shows that the first container was neither reloaded nor replaced, so
    // unsaved changes in it would survive.
    EXPECT_EQ(SaveManager::saveContainer(), first);
}

}  // namespace
}  // namespace game
