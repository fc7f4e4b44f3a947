// The build chain and building elements: the stored chain position, completion, taking the
// price, the completion sequence and its order of events, and refusing a request without its price.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/persistence/SaveManager.h"
#include "tests/game/buildings/BuildingWorldFixture.h"

namespace game {
namespace {

using Type = BuildingElementTypeEnum;
constexpr ResourceTypeEnum kWood = ResourceTypeEnum::Wood;
constexpr ResourceTypeEnum kStone = ResourceTypeEnum::Stone;

class BuildingChainTest : public BuildingWorldTest {
protected:
    // A built Wood and Stone reserve (sites 0 and 1) with room for 100 each, then `extra` sites.
    void WithReserves(std::vector<TestSite> extra, int wood = 0, int stoneCount = 0) {
        // Both reserves start at level 1 of 2, which makes them built from the first load, with
        // one capacity for each level.
        sites = {{&Definition(Type::WoodReserve, {{{kWood, 1}}, {{kWood, 1}}}), 1, 0, {100, 100}},
                 {&Definition(Type::StoneReserve, {{{kWood, 1}}, {{kWood, 1}}}), 1, 0, {100, 100}}};
        // The extra sites follow the two reserves, so the first of them is element(2) and a chain
        // that names them starts counting at 2.
        sites.insert(sites.end(), extra.begin(), extra.end());
        Enter(0);
        woodReserve.AddResource(wood);
        stoneReserve.AddResource(stoneCount);
    }
};

TEST_F(BuildingChainTest, ChainPositionIsStoredUnderTheWorldsOwnKey) {
    // The price is zero, so both constructions can be paid without refilling the villager. Two
    // levels are needed because the chain below asks for the same site twice.
    sites = {{&Definition(Type::Fence, {{{kWood, 0}}, {{kWood, 0}}})}};
    chain = {0, 0};
    villagers.Add(wood, stone, 1, 0);
    Enter(0);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(prefs->GetInt("WORLD_0_BUILDING_CURRENTREQUEST", -1), 0)
        << "a new world stores its start at once";

    Enter(1);
    ASSERT_TRUE(manager()->StartCurrentRequest());
    Run(BuildingElement::kConstructionSeconds + 0.1);
    EXPECT_EQ(manager()->CurrentRequestIndex(), 1);
    EXPECT_EQ(prefs->GetInt("WORLD_1_BUILDING_CURRENTREQUEST", -1), 1);
    // World 1 moved on to 1 while the key of world 0 kept its 0, so progress in one world does not
    // leak into the other.
    EXPECT_EQ(prefs->GetInt("WORLD_0_BUILDING_CURRENTREQUEST", -1), 0);

    // A stored position at or past the end is a finished chain: nothing is offered.
    for (const int stored : {2, 5}) {
        // The chain has two requests, so 2 is exactly its end and 5 lies well past it. Both must
        // read as finished without indexing into the requests.
        prefs->SetInt("WORLD_1_BUILDING_CURRENTREQUEST", stored);
        // Going through world 0 loads world 1 afresh, which makes it read the position just
        // written instead of the one it held in memory.
        Enter(0);
        Enter(1);
        EXPECT_TRUE(manager()->HasCompletedAllRequests()) << stored;
        EXPECT_FALSE(manager()->CanPayCurrentRequest()) << stored;
        EXPECT_FALSE(manager()->StartCurrentRequest()) << stored;
    }
}

TEST_F(BuildingChainTest, CompletionIsLevelsOverLevelCountsFromTheFirstLoad) {
    // The sites stand at 1 of 3, 2 of 2 and 0 of 1 levels. That is 3 levels reached out of 6,
    // hence 0.5; an average of the three separate ratios would also be 0.5 only if it happened to
    // match.
    sites = {{&Definition(Type::Fence, {{{kWood, 1}}, {{kWood, 1}}, {{kWood, 1}}}), 1},
             {&Definition(Type::Flowers, {{{kWood, 1}}, {{kWood, 1}}}), 2},
             {&Definition(Type::House, {{{kWood, 1}}})}};
    Enter(0);
    EXPECT_FLOAT_EQ(manager()->GetPercentageCompletion(), 0.5f);
    EXPECT_FLOAT_EQ(World::Current->CompletionPercentage(), 0.5f) << "set when the world is set up";
    // The fence and the house still have a level to build, while the flowers are at their last.
    // Nothing is in stock here, so the count does not depend on being able to pay.
    EXPECT_EQ(manager()->CheckBuildingCraftable(), 2);
}

TEST_F(BuildingChainTest, SavedLevelsAreClampedAndMissingRecordsStoredAtOnce) {
    struct Case {
        const char* name;
        int levels;
        bool unique;
        int saved;  ///< -100: no record
        int startLevel;
        int expected;
    };
    // A saved 5 in a table of 3 becomes 3, and -2 becomes 0. A site with its own price has a
    // single level, so a saved 3 drops to 1 there although the table itself has three.
    const Case cases[] = {
        {"no record, start level 1", 3, false, -100, 1, 1},
        {"above the table", 3, false, 5, 0, 3},
        {"negative", 3, false, -2, 0, 0},
        {"own price, saved 3", 3, true, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same world, type and ID, so a record left by the case before would
        // be found again without a new container.
        SaveManager::NewContainer();
        std::vector<Cost> levels(static_cast<std::size_t>(c.levels), Cost{{kWood, 1}});
        sites = {{&Definition(Type::Fence, levels), c.startLevel, 7}};
        // The marker for no record is -100 because -2 is a real saved value in these cases.
        if (c.saved != -100) {
            BuildingData record;
            record.level = c.saved;
            SaveManager::AddOrUpdateBuildingData(0, Type::Fence, 7, record);
        }
        // Load and Setup are called separately instead of through Enter: the own-price flag can be
        // set only once the element exists, and must be set before Setup reads and clamps the
        // level.
        World::Load(0);
        element(0).useUniqueBuildingParameters = c.unique;
        manager()->Setup();
        EXPECT_EQ(element(0).GetLevel(), c.expected);
        const BuildingData* stored = SaveManager::GetBuildingData(0, Type::Fence, 7);
        ASSERT_NE(stored, nullptr);
        // Without a record, Setup has to store the start level at once, not wait for the first
        // construction.
        if (c.saved == -100) {
            EXPECT_EQ(stored->level, c.startLevel);
        }
    }
}

TEST_F(BuildingChainTest, OnlyTheFirstCostUnitIsTakenAndTheBoardShowsEveryUnit) {
    // The bench costs 40 Wood and 10 Stone against a stock of 50 and 20. Only the Wood goes,
    // leaving 10, and the Stone stays at 20.
    WithReserves({{&Definition(Type::Workbench, {{{kWood, 40}, {kStone, 10}}})}}, 50, 20);
    BuildingElement& bench = element(2);
    ASSERT_TRUE(bench.StartCrafting());
    EXPECT_EQ(woodReserve.GetInventoryCount(), 10);
    EXPECT_EQ(stoneReserve.GetInventoryCount(), 20);

    const BuildingElementCanvas& board = *bench.myBuildingElementCanvas;
    ASSERT_TRUE(board.woodUnitCanvas && board.stoneUnitCanvas);
    EXPECT_TRUE(board.woodUnitCanvas->gameObject().activeSelf());
    EXPECT_TRUE(board.stoneUnitCanvas->gameObject().activeSelf());
    // The board shows the full price of both units, including the Stone that is never charged.
    EXPECT_EQ(board.woodUnitCanvas->needCount(), 40);
    EXPECT_EQ(board.stoneUnitCanvas->needCount(), 10);
    // The badge is on as soon as the construction starts; no time has been run since.
    EXPECT_TRUE(board.completedBadge->activeSelf());
}

TEST_F(BuildingChainTest, BeforeItsReserveIsBuiltThePriceComesFromTheVillagersInOrder) {
    sites = {{&Definition(Type::WoodReserve, {{{kWood, 5}}}), 0, 0, {30}}};
    villagers.Add(wood, stone, 3, 0);
    // The price is 5. The first villager gives all 3, the second gives 2 of its 4, and the third
    // is never reached and keeps 6.
    villagers.Add(wood, stone, 4, 0);
    villagers.Add(wood, stone, 6, 0);
    Enter(0);
    woodReserve.AddResource(50);  // held by the unbuilt reserve, which a price never reads
    ASSERT_TRUE(element(0).StartCrafting());
    EXPECT_EQ(villagers.wood(0).GetInventoryCount(), 0);
    EXPECT_EQ(villagers.wood(1).GetInventoryCount(), 2);
    EXPECT_EQ(villagers.wood(2).GetInventoryCount(), 6);
    EXPECT_EQ(woodReserve.GetInventoryCount(), 50);
    // Only villagers that gave something are told, in the order they were asked.
    EXPECT_EQ(villagers.told,
              (std::vector<ResourceDataInventorySO*>{&villagers.wood(0), &villagers.wood(1)}));
}

TEST_F(BuildingChainTest, ARequestWithoutItsPriceDoesNotStart) {
    struct Case {
        const char* name;
        bool reserveBuilt;
        int reserveHolds;
        std::vector<int> villagersCarry;
        bool withVillagers;
    };
    // In the first case the reserve holds 39 of 40 and the villager's 40 do not help, since a
    // built reserve pays alone. In the second the villagers carry 20 + 19 = 39, and the 100 in the
    // unbuilt reserve do not count. The last two differ in having an empty list of villagers or no
    // villagers port at all.
    const Case cases[] = {
        {"built reserve one short", true, 39, {40}, true},
        {"unbuilt reserve, villagers one short", false, 100, {20, 19}, true},
        {"unbuilt reserve, no villager", false, 100, {}, true},
        {"unbuilt reserve, no villagers at all", false, 100, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveManager::NewContainer();
        villagers = FakeVillagers();
        for (const int carried : c.villagersCarry)
            villagers.Add(wood, stone, carried, 0);
        // Enter copies the ports into the manager, so the choice has to be made before it.
        ports.villagers = c.withVillagers ? &villagers : nullptr;
        sites = {{&Definition(Type::WoodReserve, {{{kWood, 1}}, {{kWood, 1}}}),
                  c.reserveBuilt ? 1 : 0,
                  0,
                  {100, 100}},
                 {&Definition(Type::Axe, {{{kWood, 40}}}, 25)}};
        // The chain asks only for the axe at site 1, so the reserve is there as a possible payer
        // and is never built by a request.
        chain = {1};
        Enter(0);
        // The inventory belongs to the fixture and outlives each world, so it is emptied before
        // the stock of this case goes in.
        woodReserve.EmptyInventory();
        woodReserve.AddResource(c.reserveHolds);
        const int balance = money->balance();

        EXPECT_FALSE(manager()->CanPayCurrentRequest());
        EXPECT_FALSE(manager()->StartCurrentRequest());
        EXPECT_FALSE(element(1).StartCrafting()) << "the element refuses on its own too";
        EXPECT_FALSE(manager()->IsUnderCrafting());
        EXPECT_FALSE(element(1).IsUnderCrafting());
        // Running past the construction delay would let a construction that had started by mistake
        // complete and show up in the level, chain position or balance below.
        Run(BuildingElement::kConstructionSeconds + 0.2);
        EXPECT_EQ(element(1).GetLevel(), 0);
        EXPECT_EQ(manager()->CurrentRequestIndex(), 0);
        EXPECT_EQ(money->balance(), balance);
        EXPECT_EQ(woodReserve.GetInventoryCount(), c.reserveHolds);
    }
}

TEST_F(BuildingChainTest, AConstructionTakesOneAtATimeAndCompletesAfterItsDelay) {
    // Set before WithReserves, because that enters the world and the requests are made from the
    // chain at that moment.
    chain = {2, 3};
    WithReserves(
        {{&Definition(Type::Axe, {{{kWood, 10}}}, 25), 0, 3}, {&Definition(Type::Pickaxe, {{{kWood, 10}}})}},
        100);
    ASSERT_TRUE(manager()->CanPayCurrentRequest());
    ASSERT_TRUE(manager()->StartCurrentRequest());
    EXPECT_EQ(manager()->GetCurrentCraftingElement(), &element(2));
    EXPECT_FALSE(element(3).StartCrafting()) << "one construction per world";
    // The pickaxe is unbuilt and both reserves have a level left, so the zero comes from the
    // construction under way.
    EXPECT_EQ(manager()->CheckBuildingCraftable(), 0);

    // The two runs stop 0.1 s before and 0.1 s after the delay, which pins the completion between
    // them.
    Run(BuildingElement::kConstructionSeconds - 0.1);
    EXPECT_EQ(element(2).GetLevel(), 0);
    Run(0.2);
    EXPECT_EQ(element(2).GetLevel(), 1);
    EXPECT_FALSE(element(2).IsUnderCrafting());
    EXPECT_FALSE(manager()->IsUnderCrafting());
    EXPECT_EQ(money->balance(), 25);
    EXPECT_EQ(manager()->CurrentRequestIndex(), 1);
    // The delivery count must be empty for the next request, because GetNeededLeftResource
    // subtracts it from the price.
    EXPECT_EQ(deliveryWood.GetInventoryCount(), 0);
    // The level reached the stored document, not only the record in memory.
    EXPECT_NE(prefs->GetString("Studio.Save").find("\"buildingID\":3"), std::string::npos);
    EXPECT_EQ(SaveManager::GetBuildingData(0, Type::Axe, 3)->level, 1);
    EXPECT_TRUE(element(2).constructedGameobject->activeSelf());
    EXPECT_TRUE(element(2).constructedLevelGameobjects.at(0)->activeSelf());
    // Hiding the old site is animated, so it is checked only after a further half second, while
    // the new building is already visible at completion.
    Run(0.5);
    EXPECT_FALSE(element(2).unconstructedGameobject->activeSelf()) << "the site shrinks away";
}

TEST_F(BuildingChainTest, CompletionReportsTheLevelBeforeTheIncrease) {
    WithReserves({{&Definition(Type::Workbench, {{{kWood, 1}}, {{kWood, 1}}})}}, 10);
    // Going from level 0 to 1 ends the event name in 1, and going from 1 to 2 ends it in 2. The
    // stock of 10 Wood covers both prices of 1.
    for (const std::string expected : {"_Done_Level_1", "_Done_Level_2"}) {
        ASSERT_TRUE(element(2).StartCrafting());
        Run(BuildingElement::kConstructionSeconds + 0.1);
        // The service keeps the events of both rounds, so the last name is the one from this
        // round.
        const std::vector<std::string> done = analytics->NamesStartingWith("BuildingCrafting:");
        ASSERT_FALSE(done.empty());
        EXPECT_TRUE(done.back().ends_with(expected)) << done.back();
    }
}

TEST_F(BuildingChainTest, TheManagerHearsOfACompletionBeforeTheElementsListeners) {
    WithReserves({{&Definition(Type::House, {{{kWood, 5}}})}}, 10);
    BuildingElement& house = element(2);
    std::vector<std::string> heard;
    // The listener reads the saved record while the event is being sent, so "saved 1" proves that
    // the level was stored before anyone was told.
    manager()->OnBuildingCompleted.Subscribe([&](BuildingElementTypeEnum type, int index, int level) {
        heard.push_back("completed " + std::to_string(static_cast<int>(type)) + " " + std::to_string(index) +
                        " " + std::to_string(level) + " saved " +
                        std::to_string(SaveManager::GetBuildingData(0, Type::House, 0)->level));
    });
    house.onBuildingUpgrade.Subscribe(
        [&] { heard.push_back("upgrade at " + std::to_string(house.GetLevel())); });
    ASSERT_TRUE(house.StartCrafting());
    Run(BuildingElement::kConstructionSeconds + 0.1);
    // The 9 is the integer value of House in the enum, so renumbering that enum changes this text.
    // The two entries also fix the order: first the manager's event, then the element's own, which
    // already sees level 1.
    EXPECT_EQ(heard, (std::vector<std::string>{"completed 9 0 1 saved 1", "upgrade at 1"}));
}

TEST_F(BuildingChainTest, PricesFollowTheConditionOrTheSitesOwnPrice) {
    // A two-ring map for the test: x above 10 is ring 1, everything else ring 0.
    struct Areas : MapAreaPort {
        int GetIndexOfAreaForPosition(const engine::Vec3& position) const override {
            return position.x > 10 ? 1 : 0;
        }
    } map;
    ports.mapAreas = &map;
    // The level table asks 99 Wood, a number that would show at once if the price were read from
    // it instead of from the rings.
    BuildingDataSO& byArea = Definition(Type::Flowers, {{{kWood, 99}}});
    byArea.conditionType = BuildingDataSO::ConditionTypeEnum::Area;
    byArea.areaDatas = {{{{{&wood, 5}}}, 1}, {{{{&wood, 8}}}, 2}};
    // The first site stands at x = 15, so ring 1 gives 8 Wood and a reward of 2. The second stays
    // at the origin, where ring 0 gives 5 Wood.
    sites = {{&byArea, 0, 0, {}, engine::Vec3(15, 0, 0)},
             {&byArea, 0, 1},
             {&Definition(Type::Fence, {{{kStone, 4}}})}};
    Enter(0);
    EXPECT_EQ(element(0).GetResourceNeedCost(0, kWood), 8);
    EXPECT_EQ(element(0).GetMoneyRewardData(), 2);
    EXPECT_EQ(element(1).GetResourceNeedCost(0, kWood), 5);
    // Switched after the world was entered, so this also shows that prices are looked up when
    // asked for: the fence now costs 3 Stone instead of the 4 in its table.
    element(2).useUniqueBuildingParameters = true;
    element(2).uniqueBuildingLevelData = {{{{&stone, 3}}}, 7};
    EXPECT_EQ(element(2).GetNeededLeftResource(kStone), 3);
    deliveryStone.AddResource(2);
    EXPECT_EQ(element(2).GetNeededLeftResource(kStone), 1) << "what was delivered counts";
    EXPECT_EQ(element(2).GetMoneyRewardData(), 7);
}

TEST_F(BuildingChainTest, TheNextToBuildMarkerPopsInAndGoesWhenTheConstructionStarts) {
    WithReserves({{&Definition(Type::Axe, {{{kWood, 1}}})}, {&Definition(Type::Fireplace, {{{kWood, 1}}})}},
                 10);
    BuildingElement& axe = element(2);
    axe.SetAsNextBuilding();
    element(3).SetAsNextBuilding();
    EXPECT_TRUE(axe.targetLocationObject->activeSelf());
    EXPECT_FALSE(element(3).targetLocationObject->activeSelf()) << "the fireplace has no marker";
    // The marker is active at once but grows into place, so its full scale is checked after 0.4 s.
    // It goes the same way: the start begins the change and the object is inactive 0.4 s later.
    Run(0.4);
    EXPECT_FLOAT_EQ(axe.targetLocationObject->transform().localScale().x, 1.0f);
    ASSERT_TRUE(axe.StartCrafting());
    Run(0.4);
    EXPECT_FALSE(axe.targetLocationObject->activeSelf());
}

}  // namespace
}  // namespace game
