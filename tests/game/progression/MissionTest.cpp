// The mission chain in the whole game: each type counted from its own source, the panel's fill and
// completion, the reward claim, a chain resumed after a restart, bad records and bad content.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/BuildingContent.h"
#include "content/ProgressionContent.h"
#include "engine/json/ContentError.h"
#include "engine/json/ContentFile.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/MoneyManager.h"
#include "game/map/ToolsManager.h"
#include "game/progression/ExperienceProgress.h"
#include "game/progression/MissionManager.h"
#include "game/progression/UILevelUpPopup.h"
#include "game/progression/UIMission.h"
#include "game/progression/UpgradeData.h"
#include "game/progression/UpgradeManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using testing_support::GameHarness;
using Type = MissionData::MissionType;

// Long enough for the fill (0.2 s), the completion effect (1.1 s) and a claim's exit (0.3 s).
constexpr double kEffects = 2.0;

// A mission that counts only from its own start, as canBeCompletedAlways is off. The resource and
// the building keep their defaults, and tests that harvest a Tree or read the description text
// rely on these being Tree and WoodReserve.
MissionData Mission(Type type, int count, int reward = 5) {
    MissionData mission;
    mission.missionType = type;
    mission.countLinked = count;
    mission.rewardMoneyCount = reward;
    mission.description = "GOAL {COUNT}";
    mission.canBeCompletedAlways = false;
    return mission;
}

// The world's first upgrade track, the asset the world's buttons buy.
UpgradeData& FirstTrack(GameHarness& game) {
    return *game.content().worlds.at(0).upgrades.at(0);
}

// The game of world 1 with a chain of the test's own, begun as a fresh world begins it.
class MissionGame : public ::testing::Test {
public:
    using Chain = std::function<std::vector<MissionData>(GameHarness&)>;

    // The order matters. The chain is made after the game, since a mission may point into that
    // game's content, and it replaces the world's own missions before the first RunFor, in which
    // the manager begins the chain. The subscriptions also come first, so a completion announced
    // while a stored chain resumes is recorded.
    void Start(const Chain& chain) {
        // Assigning the new game alone would not do, because make_unique builds it before the old
        // one is released.
        game.reset();  // a second game alive at once would find the first one's singletons
        game = std::make_unique<GameHarness>(prefs);
        // The manager is given pointers into this vector, so it must not grow or be replaced while
        // the game runs.
        missions = chain(*game);
        std::vector<const MissionData*> pointers;
        for (const MissionData& mission : missions)
            pointers.push_back(&mission);
        MissionManager::Instance->worldMissions.at(0) = pointers;
        MissionManager::Instance->OnMissionCompleted.Subscribe(
            [this](int index) { completed.push_back(index); });
        MissionManager::Instance->OnMissionRewardClaimed.Subscribe(
            [this](int index) { claimed.push_back(index); });
        game->RunFor(0.5);
    }
    // For chains that need nothing from the game's content. The list is captured by value, so the
    // callable owns its copy.
    void Start(std::vector<MissionData> chain) {
        Start([chain](GameHarness&) { return chain; });
    }
    static MissionManager& Manager() { return *MissionManager::Instance; }
    static UIMission& Panel() { return *UIManager::Instance->UiMission(); }
    // Grants exactly the XP that is missing, so nothing carries over and each call raises one
    // level. The level rises only some time after the claim, hence the short run at the end.
    void LevelUpOnce() {
        ExperienceProgress& progress = *ExperienceProgress::Instance;
        progress.GrantXP(progress.experienceManager->XpLeftBeforeLevelUp());
        UILevelUpPopup::Instance->OnClick_Claim();
        game->RunFor(0.2);
    }

    // Kept from one Start to the next, which is how a test restarts the game on its stored record.
    // A test that wants a fresh world puts new prefs here first.
    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    // Declared before the game because members are destroyed in reverse order: the game goes
    // first, while its pointers to these missions still hold.
    std::vector<MissionData> missions;  ///< content outlives the scene
    std::unique_ptr<GameHarness> game;
    // Indices in the order they were announced. Start does not clear the list, so it adds up over
    // several games unless a test empties it.
    std::vector<int> completed;
    std::vector<int> claimed;
    // A completed building reports the level it reached, so repeated events have to climb: 1, then
    // 2, then 3.
    int builtLevel = 0;
};

TEST_F(MissionGame, EachTypeCountsFromItsOwnSourceAndIgnoresTheRest) {
    // The events are raised directly on their source, so no character has to walk, chop or build
    // for a count.
    auto harvest = [](HarvestableObjectTypeEnum type) {
        return [type](MissionGame&) {
            World::Current->heartholdWorldInstance()->OnHarvested.Invoke(type, static_cast<int>(type));
        };
    };
    auto built = [](BuildingElementTypeEnum type) {
        return [type](MissionGame& test) {
            BuildingManager::Current()->OnBuildingCompleted.Invoke(type, 0, ++test.builtLevel);
        };
    };
    auto tool = [](ToolType type) {
        return [type](MissionGame&) { ToolsManager::Current()->OnToolCollected.Invoke(type); };
    };
    // One row per mission type. The make function finishes a mission prepared with a count of 2,
    // and the two events are then raised on the running game.
    struct Case {
        const char* name;
        std::function<void(MissionData&, GameHarness&)> make;
        std::function<void(MissionGame&)> ignored;  ///< an event of the same source that must not count
        std::function<void(MissionGame&)> counted;
        // It is 1 except for the player level, which counts the level itself: a new player stands
        // at 1, so one level-up gives 2.
        int afterOne;  ///< the count after one counted event
    };
    // The player level asks for 3 instead of 2, because starting at level 1 a goal of 2 would
    // already be met by the first level-up. Upgrade and player level have no other event to
    // ignore.
    const Case cases[] = {
        {"stones", [](MissionData& m, GameHarness&) { m.resourceHarvest = HarvestableObjectTypeEnum::Stone; },
         harvest(HarvestableObjectTypeEnum::Tree), harvest(HarvestableObjectTypeEnum::Stone), 1},
        {"fireplace level",
         [](MissionData& m, GameHarness&) { m.buildingElement = BuildingElementTypeEnum::House; },
         [](MissionGame&) {
             // The fence reports level 2, which would complete the mission at once if the building
             // type were not compared.
             BuildingManager::Current()->OnBuildingCompleted.Invoke(BuildingElementTypeEnum::Fence, 0, 2);
         },
         built(BuildingElementTypeEnum::House), 1},
        {"axe", [](MissionData& m, GameHarness&) { m.toolType = ToolType::Axe; }, tool(ToolType::Pickaxe),
         tool(ToolType::Axe), 1},
        {"upgrade", [](MissionData& m, GameHarness& game) { m._upgradeData = &FirstTrack(game); },
         [](MissionGame&) {}, [](MissionGame& test) { test.missions[0].Upgrade()->onUpgrade.Invoke(); }, 1},
        {"player level", [](MissionData& m, GameHarness&) { m.countLinked = 3; }, [](MissionGame&) {},
         [](MissionGame& test) { test.LevelUpOnce(); }, 2},
    };
    // Paired with the cases by index, so both lists must keep the same order and length.
    const Type types[] = {Type::HarvestResource, Type::BuildBuilding, Type::CollectCollectible,
                          Type::BuyUpgrade, Type::ExperienceLevel};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        completed.clear();
        builtLevel = 0;
        // With the prefs of the case before, the chain would resume with its first mission already
        // completed.
        prefs = engine::Prefs::InMemory();
        game.reset();
        Start([&](GameHarness& harness) {
            // With a goal of 2 the first event leaves the mission open and the second completes
            // it, so both states can be checked.
            MissionData mission = Mission(types[i], 2);
            c.make(mission, harness);
            return std::vector<MissionData>{mission};
        });
        // Compares addresses, which proves that the manager runs the test's mission and not one
        // from the shipped chain.
        ASSERT_EQ(Manager().CurrentMissionData(), &missions[0]);
        // Raised before the counted event, so if it counted by mistake the value after one event
        // would be too high.
        c.ignored(*this);
        c.counted(*this);
        game->RunFor(kEffects);
        EXPECT_EQ(Manager().MissionProgressionValue(), c.afterOne);
        EXPECT_EQ(Panel().progressionValueText->text(),
                  std::to_string(c.afterOne) + "/" + std::to_string(missions[0].TargetCount()));
        EXPECT_TRUE(completed.empty());
        c.counted(*this);
        game->RunFor(kEffects);
        EXPECT_EQ(completed, std::vector<int>{0});
        EXPECT_TRUE(Manager().data()->missionCompleted);
        EXPECT_TRUE(Panel().rewardShown());
        // A third event after completion: a harvest mission that still counted would now read 3
        // instead of 2.
        c.counted(*this);
        EXPECT_EQ(Manager().MissionProgressionValue(), missions[0].TargetCount())
            << "a completed mission stops counting";
    }
}

TEST_F(MissionGame, ARewardIsPaidOnceAndTheChainMovesOnToTheNextMission) {
    MissionData first = Mission(Type::HarvestResource, 1, 25);
    MissionData second = Mission(Type::HarvestResource, 3, 1);
    Start({first, second});
    EXPECT_EQ(Panel().rewardCountText->text(), "x25");
    // The goal is 1, so a single harvest completes the first mission.
    World::Current->heartholdWorldInstance()->OnHarvested.Invoke(HarvestableObjectTypeEnum::Tree, 0);
    game->RunFor(kEffects);
    ASSERT_TRUE(Panel().rewardShown());

    // Measured here and compared as a difference, so the test does not depend on the money a new
    // world starts with.
    const int before = MoneyManager::Instance->balance();
    // Two taps with no time between them, while the panel is still leaving. The second must find
    // the reward already taken, or 50 would be paid instead of 25.
    Panel().OnClick_GetReward();
    Panel().OnClick_GetReward();
    EXPECT_EQ(MoneyManager::Instance->balance(), before + 25);
    EXPECT_EQ(claimed, std::vector<int>{0});
    EXPECT_EQ(Manager().CurrentIndex(), 1) << "the claim is stored with the money, at the tap";
    // Read before any time runs, so quitting during the exit could not bring the paid mission back
    // for a second reward.
    EXPECT_NE(prefs->GetString(MissionManager::DataKey(0)).find("\"missionIndex\":1"), std::string::npos);
    game->RunFor(kEffects);
    EXPECT_EQ(Panel().shownMission(), &missions[1]);
    EXPECT_EQ(Panel().rewardCountText->text(), "") << "a reward of 1 shows no count";
    EXPECT_EQ(Panel().progressionValueText->text(), "0/3");
    // The second mission stands at 0/3, so this tap must pay nothing.
    Panel().OnClick_GetReward();
    EXPECT_EQ(MoneyManager::Instance->balance(), before + 25) << "nothing to claim yet";
}

TEST_F(MissionGame, AClaimWhoseExitAWorldSwitchStoppedStillLetsTheNextMissionComplete) {
    Start({Mission(Type::HarvestResource, 1), Mission(Type::HarvestResource, 1)});
    World::Current->heartholdWorldInstance()->OnHarvested.Invoke(HarvestableObjectTypeEnum::Tree, 0);
    game->RunFor(kEffects);
    Panel().OnClick_GetReward();
    // The claim has already moved the manager to mission 1, but the panel's exit is cut off before
    // it has run at all. The next completion must therefore not depend on that exit reaching its
    // end.
    game->scene().tweens().KillAll();  // as the switch to the next world does, at once
    // Raised with no time in between, so it has to count for the second mission straight from the
    // claim.
    World::Current->heartholdWorldInstance()->OnHarvested.Invoke(HarvestableObjectTypeEnum::Tree, 0);
    game->RunFor(kEffects);
    EXPECT_EQ(Panel().shownMission(), &missions[1]);
    EXPECT_EQ(completed, (std::vector<int>{0, 1}));
}

TEST_F(MissionGame, ProgressMadeBeforeTheStartCountsAndCanOvershoot) {
    // Uses the form of Start that receives the game, as the upgrade track is found in that game's
    // content.
    Start([](GameHarness& harness) {
        MissionData upgrade = Mission(Type::BuyUpgrade, 2);
        // Lets progress from before the mission's own start count; without it the three upgrades
        // below would be missed.
        upgrade.canBeCompletedAlways = true;
        upgrade._upgradeData = &FirstTrack(harness);
        return std::vector<MissionData>{Mission(Type::HarvestResource, 1), upgrade};
    });
    // Bought while the harvest mission is still the current one. Three against a goal of 2 makes
    // the later fill aim at 3 / 2 = 1.5.
    for (int i = 0; i < 3; ++i)
        missions[1].Upgrade()->ForceUpgrade();
    World::Current->heartholdWorldInstance()->OnHarvested.Invoke(HarvestableObjectTypeEnum::Tree, 0);
    game->RunFor(kEffects);
    Panel().OnClick_GetReward();
    // The exit takes 0.3 s and the fill 0.2 s, so after 0.5 s the new mission is shown and its bar
    // has passed full.
    game->RunFor(0.5);
    EXPECT_EQ(Manager().MissionProgressionValue(), 3);
    EXPECT_GT(Panel().fillImage->fillAmount, 1.0f) << "the fill goes past full";
    game->RunFor(kEffects);
    EXPECT_EQ(completed, (std::vector<int>{0, 1}));
}

TEST_F(MissionGame, TheLastClaimLeavesNoMissionAndHidesThePanel) {
    Start({Mission(Type::HarvestResource, 1)});
    World::Current->heartholdWorldInstance()->OnHarvested.Invoke(HarvestableObjectTypeEnum::Tree, 0);
    game->RunFor(kEffects);
    Panel().OnClick_GetReward();
    game->RunFor(kEffects);
    // Past the last mission there is no data, so code that reads the current mission must expect
    // null.
    EXPECT_EQ(Manager().CurrentMissionData(), nullptr);
    EXPECT_FALSE(Panel().Layout()->gameObject().activeSelf());
}

TEST_F(MissionGame, ARestartResumesTheChainWhereItStood) {
    // The second mission asks for 4, so one harvest leaves it partly done and the last restart has
    // a count to restore.
    const std::vector<MissionData> chain = {Mission(Type::HarvestResource, 1),
                                            Mission(Type::HarvestResource, 4)};
    Start(chain);
    World::Current->heartholdWorldInstance()->OnHarvested.Invoke(HarvestableObjectTypeEnum::Tree, 0);
    game->RunFor(kEffects);
    ASSERT_TRUE(Manager().data()->missionCompleted);
    game->Quit();

    // Otherwise the 0 from the first run would remain and the list would read 0, 0 after the
    // restart.
    completed.clear();
    Start(chain);
    EXPECT_EQ(completed, std::vector<int>{0}) << "a completed mission waits for its claim again";
    EXPECT_TRUE(Panel().rewardShown());
    // Claim and harvest follow each other directly, so the harvest already counts for mission 1
    // and gives the 1/4 seen after the next restart.
    Panel().OnClick_GetReward();
    World::Current->heartholdWorldInstance()->OnHarvested.Invoke(HarvestableObjectTypeEnum::Tree, 0);
    game->RunFor(kEffects);
    game->Quit();

    Start(chain);
    EXPECT_EQ(Manager().CurrentIndex(), 1);
    EXPECT_EQ(Manager().MissionProgressionValue(), 1);
    EXPECT_EQ(Panel().progressionValueText->text(), "1/4");
}

TEST_F(MissionGame, AStoredRecordOutOfRangeOrUnreadableIsKeptInTheChainOrStartedAfresh) {
    // In a chain of two, an index of 9 comes down to 2, one past the last mission, which means the
    // chain is finished. A negative index, one of the wrong type and broken text all begin again
    // at 0.
    const struct {
        const char* stored;
        int index;
    } cases[] = {{R"({"missionIndex":9,"missionStarted":true})", 2},
                 {R"({"missionIndex":-1})", 0},
                 {R"({"missionIndex":"one"})", 0},
                 {"{broken", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs = engine::Prefs::InMemory();
        prefs->SetString(MissionManager::DataKey(0), c.stored);
        game.reset();
        Start({Mission(Type::HarvestResource, 1), Mission(Type::HarvestResource, 1)});
        EXPECT_EQ(Manager().CurrentIndex(), c.index);
        // Index 2 is kept but has no mission behind it, while 0 and 1 do.
        EXPECT_EQ(Manager().CurrentMissionData() != nullptr, c.index < 2);
    }
}

TEST(MissionText, PlaceholdersNameTheCountTheResourceAndTheBuilding) {
    // The resource takes a plural from the count, Tree for 1 and Trees for 5. A placeholder that
    // does not belong to the mission's type stays in the text as written, as the upgrade row
    // shows.
    const struct {
        Type type;
        int count;
        const char* description;
        const char* text;
    } cases[] = {
        {Type::HarvestResource, 1, "CHOP {COUNT} {RESOURCE}", "CHOP 1 Tree"},
        {Type::HarvestResource, 5, "CHOP {COUNT} {RESOURCE}", "CHOP 5 Trees"},
        {Type::BuildBuilding, 2, "{BUILDING} TO {COUNT}", "WoodReserve TO 2"},
        {Type::BuyUpgrade, 3, "{COUNT} {RESOURCE} {BUILDING}", "3 {RESOURCE} {BUILDING}"},
    };
    for (const auto& c : cases) {
        MissionData mission = Mission(c.type, c.count);
        mission.description = c.description;
        EXPECT_EQ(mission.DescriptionText(), c.text);
    }
}

// --- content -------------------------------------------------------------------------------------

TEST(MissionContent, AChainThatNamesWhatTheWorldLacksStopsWithFileFieldAndReason) {
    // A world with a single site, a fireplace of two levels, against which each mission below
    // breaks one rule.
    content::WorldBuildingsContent buildings;
    BuildingDataSO fireplace;
    fireplace.buildingElementTypeEnum = BuildingElementTypeEnum::Fireplace;
    // Two levels are what make a goal of 3 impossible to reach.
    fireplace.levelDatas.resize(2);
    content::BuildingSiteContent site;
    site.id = "fireplace";
    site.definition = &fireplace;
    buildings.sites.push_back(site);
    // Finds no track for any id, so every upgrade mission is refused.
    const content::WorldUpgradeLookup noUpgrades = [](std::string_view) { return nullptr; };

    // Fence is a known building type that this world has no site for, while Castle is no type at
    // all, so the two get different reasons.
    const struct {
        const char* mission;
        const char* message;
    } cases[] = {
        {R"({"missionType": "BuildBuilding", "buildingElement": "Fence", "countLinked": 1, "description": "x", "rewardMoneyCount": 1})",
         "w.json: missions[0].buildingElement: this world has no Fence"},
        {R"({"missionType": "BuildBuilding", "buildingElement": "Castle", "countLinked": 1, "description": "x", "rewardMoneyCount": 1})",
         "w.json: missions[0].buildingElement: no building type 'Castle'"},
        {R"({"missionType": "BuildBuilding", "buildingElement": "Fireplace", "countLinked": 3, "description": "x", "rewardMoneyCount": 1})",
         "missions[0].countLinked: can never be reached"},
        {R"({"missionType": "CollectCollectible", "toolType": "Saw", "countLinked": 1, "description": "x", "rewardMoneyCount": 1})",
         "missions[0].toolType: no tool 'Saw'"},
        {R"({"missionType": "BuyUpgrade", "upgrade": "luck", "countLinked": 1, "description": "x", "rewardMoneyCount": 1})",
         "missions[0].upgrade: no upgrade track 'luck' in this world"},
        {R"({"missionType": "Dance", "countLinked": 1, "description": "x", "rewardMoneyCount": 1})",
         "missions[0].missionType: no mission type 'Dance'"},
        {R"({"missionType": "ExperienceLevel", "countLinked": 1, "description": "x", "rewardMoneyCount": -2})",
         "missions[0].rewardMoneyCount: must be >= 0"},
    };
    for (const auto& c : cases) {
        // Each mission is wrapped as the only entry of a list, which is why every message names
        // missions[0]; the second argument is the file name that the messages begin with.
        const engine::ContentFile file =
            engine::ContentFile::Parse(std::string(R"({"missions": [)") + c.mission + "]}", "w.json");
        try {
            content::LoadWorldMissions(file.root()["missions"], buildings, noUpgrades, 5);
            // Reached only if the loader accepted the mission. It records a failure without
            // throwing, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.mission;
        } catch (const engine::ContentError& error) {
            // The message is searched for the expected part, since several cases leave out the
            // file name in front.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace game
