// Tools and rewards on world 1's map, taken the way a player takes them: a tap through the screen,
// or a villager walking over them, once the fire reaches them; remembered across launches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/prefs/Prefs.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/FireplaceController.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/map/Collectible.h"
#include "game/map/DroppingCollectibleManager.h"
#include "game/map/ToolCollectible.h"
#include "game/map/ToolsManager.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagersManager.h"
#include "tests/support/Finger.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using testing_support::Finger;
using testing_support::GameHarness;

// These strings serve twice: they find the pick-up in the scene by its collectiblePlayerPref, and
// they are the keys under which its collected mark is stored, so they must match the map's data
// exactly.
constexpr const char* kFirstCoins = "W1_R0_COINS_1";    // 15 in the fire's first ring
constexpr const char* kRingOneCoins = "W1_R1_COINS_1";  // 30 in the second ring
constexpr const char* kFirstLogs = "W1_R0_WOOD_1";      // 10 Wood, taken by walking over it

// Scans the scene for the first pick-up of type T with this key, or gives nullptr. The true passed
// to FindAll brings in inactive objects too, which lets a test find a pick-up that was hidden
// because it had been collected.
template <class T>
T* PickUpByKey(GameHarness& game, const std::string& key) {
    for (T* pickUp : game.scene().FindAll<T>(true)) {
        if (pickUp->collectiblePlayerPref == key)
            return pickUp;
    }
    return nullptr;
}

// Finds a tool by its type rather than by its key, because a tool's stored key carries the world
// index in front.
ToolCollectible* Tool(GameHarness& game, ToolType type) {
    for (ToolCollectible* tool : game.scene().FindAll<ToolCollectible>(true)) {
        if (tool->toolType == type)
            return tool;
    }
    return nullptr;
}

// The point a tap aims at: 0.9 above the pick-up's origin on the y axis, so the tap goes to its
// body and not to the ground under it.
engine::Vec3 Above(const PickUp& pickUp) {
    return pickUp.transform().position() + engine::Vec3(0.0f, 0.9f, 0.0f);
}

// Reads the singleton afresh at each call, so the same helper still works after a relaunch has
// replaced the manager.
int Money() {
    return MoneyManager::Instance->balance();
}

// Needs a world with at least one villager, since front() of an empty list is undefined.
Villager& FirstVillager() {
    return *VillagersManager::Current()->Villagers().front();
}

// Walks the villager onto a point, as an order from a card would.
void WalkOnto(GameHarness& game, Villager& villager, const engine::Vec3& at) {
    // Warp puts the villager on the point at once, so no test depends on a path or a walking time.
    // The 0.1 s that follows gives the game frames in which to notice him standing there.
    villager.Agent()->Warp(at);
    game.RunFor(0.1);
}

// Raises the fire without paying for it: it upgrades the fireplace's building element and then
// sends onBuildingUpgrade itself. The event goes last so that its listeners find the new level.
// Callers still run some frames before they look at what is in reach.
void RaiseFire() {
    BuildingElement& element =
        *World::Current->heartholdWorldInstance()->fireplaceController()->GetComponent<BuildingElement>();
    element.Upgrade();
    element.onBuildingUpgrade.Invoke();
}

// Starts a game on its own store for each test and runs it for 1.5 s, so that the world is up
// before the first check. Relaunch swaps the harness in game_ and keeps the store.
class PickUpTest : public ::testing::Test {
protected:
    void SetUp() override { game_->RunFor(1.5); }

    // The game is closed and started again on the same store; the game-wide singletons allow one
    // game at a time, so the first one goes before the next is made.
    void Relaunch() {
        // The order matters. The shared pointer to the store is copied first, so the store
        // outlives the harness. The reset comes before make_unique because a plain assignment
        // would build the second game while the first is still alive.
        game_->Quit();
        const std::shared_ptr<engine::Prefs> prefs = game_->sharedPrefs();
        game_.reset();
        game_ = std::make_unique<GameHarness>(prefs);
        game_->RunFor(1.5);
    }

    // Must stay declared above the reference below it, which is bound to this object during
    // construction. A reference cannot be bound again, so after Relaunch the tests go through
    // *game_.
    std::unique_ptr<GameHarness> game_ = std::make_unique<GameHarness>();
    GameHarness& game = *game_;
};

TEST_F(PickUpTest, ATapTakesCoinsOnceAndTheNextLaunchDoesNotShowThemAgain) {
    Collectible* coins = PickUpByKey<Collectible>(game, kFirstCoins);
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(coins->InReach());
    Finger finger(game);
    const int before = Money();
    // Copied now because the coins object goes away with its scene at the relaunch, while the last
    // check still needs the amount.
    const int reward = coins->moneyReward;
    finger.TapWorld(Above(*coins));
    EXPECT_TRUE(coins->HasBeenCollected());
    EXPECT_EQ(Money(), before + coins->moneyReward);
    finger.TapWorld(Above(*coins));
    EXPECT_EQ(Money(), before + coins->moneyReward) << "a second tap pays nothing";
    EXPECT_EQ(game.prefs().GetInt(kFirstCoins), 1) << "a reward's key has no world index";
    // Time for the collected coins to shrink and switch themselves off. The mark and the money
    // were already checked before it, so neither waits for the animation.
    game.RunFor(0.5);
    EXPECT_FALSE(coins->gameObject().activeSelf()) << "shrunk away";
    Relaunch();
    const Collectible* again = PickUpByKey<Collectible>(*game_, kFirstCoins);
    ASSERT_NE(again, nullptr);
    // The object is still built with the map and found by its key; the stored mark keeps it
    // inactive.
    EXPECT_FALSE(again->gameObject().activeInHierarchy());
    EXPECT_EQ(Money(), before + reward) << "the money was stored with the mark";
}

TEST_F(PickUpTest, BeyondTheFireAPickUpIgnoresTapsAndWalkersUntilTheFireReachesIt) {
    Collectible* coins = PickUpByKey<Collectible>(game, kRingOneCoins);
    ToolCollectible* pickaxe = Tool(game, ToolType::Pickaxe);
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(pickaxe, nullptr);
    ASSERT_FALSE(coins->InReach());
    const int before = Money();
    // Calls the handler directly instead of tapping the screen, so it is the pick-up's own reach
    // test that turns the tap down.
    coins->OnPointerTap();
    WalkOnto(game, FirstVillager(), pickaxe->transform().position());
    EXPECT_FALSE(coins->HasBeenCollected());
    EXPECT_FALSE(pickaxe->HasBeenCollected()) << "a walker in the fog takes nothing";
    EXPECT_EQ(Money(), before);

    // Takes the villager off the pickaxe before the fire grows. Left there, he could collect it as
    // soon as it came into reach, before the subscription below is made.
    WalkOnto(game, FirstVillager(), engine::Vec3(0.0f, 0.0f, 6.5f));
    RaiseFire();
    game.RunFor(0.1);
    EXPECT_TRUE(coins->InReach());
    coins->OnPointerTap();
    EXPECT_EQ(Money(), before + coins->moneyReward);
    int collected = 0;
    // Subscribed after the refused attempt, so the count covers just the walk that follows. The
    // handler holds a reference to the local counter and must not be called once the test has
    // returned.
    ToolsManager::Current()->OnToolCollected.Subscribe([&](ToolType tool) {
        EXPECT_EQ(tool, ToolType::Pickaxe);
        ++collected;
    });
    WalkOnto(game, FirstVillager(), pickaxe->transform().position());
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(game.prefs().GetInt("0_TOOL_PICKAXE"), 1) << "a tool's key starts with the world index";
}

TEST_F(PickUpTest, AWalkInPickUpIgnoresTapsAndAClickPickUpIgnoresWalkers) {
    ToolCollectible* axe = Tool(game, ToolType::Axe);
    Collectible* coins = PickUpByKey<Collectible>(game, kFirstCoins);
    ASSERT_NE(axe, nullptr);
    ASSERT_EQ(axe->interactionType, PickUp::InteractionType::WALKIN);
    // The axe is in reach from the start here, as the later walk proves, so the refusal comes from
    // its interaction type and not from the fire.
    axe->OnPointerTap();
    EXPECT_FALSE(axe->HasBeenCollected());
    WalkOnto(game, FirstVillager(), coins->transform().position());
    EXPECT_FALSE(coins->HasBeenCollected());
    WalkOnto(game, FirstVillager(), axe->transform().position());
    EXPECT_TRUE(axe->HasBeenCollected());
    EXPECT_TRUE(ToolsManager::Current()->HasAxeAvailable()) << "tools are available taken or not";
}

TEST_F(PickUpTest, UnitsWithNoReserveToHoldThemGoToTheNearestVillager) {
    Collectible* logs = PickUpByKey<Collectible>(game, kFirstLogs);
    ASSERT_NE(logs, nullptr);
    // With the Wood reserve not yet available, the logs' units have to go elsewhere. The villager
    // standing on the logs is the nearest one, so he gets them.
    const Reserve* reserve =
        World::Current->heartholdWorldInstance()->reservesManager()->GetReserveByType(ResourceTypeEnum::Wood);
    ASSERT_FALSE(reserve->IsAvailable()) << "the Wood reserve is not built yet";
    Villager& villager = FirstVillager();
    const int carried = villager.GetResourceInventoryData(ResourceTypeEnum::Wood)->currentValue;
    WalkOnto(game, villager, logs->transform().position());
    EXPECT_TRUE(logs->HasBeenCollected());
    // The whole amount is added to what he carried: with 10 Wood in the logs, a villager who held
    // 4 ends with 14. His capacity is not consulted.
    EXPECT_EQ(villager.GetResourceInventoryData(ResourceTypeEnum::Wood)->currentValue,
              carried + logs->resourceAmount)
        << "no size test";
}

TEST_F(PickUpTest, AStoredMarkOfAnotherKindLeavesThePickUpInPlace) {
    // The marks are stored as whole numbers, so a string and a float under real keys must not
    // count as one, even though both read like a 1. The third entry has the right kind but belongs
    // to no pick-up, and start-up has to get past it.
    game.prefs().SetString(kFirstCoins, "1");
    game.prefs().SetFloat("0_TOOL_AXE", 1.0f);
    game.prefs().SetInt("W1_NO_SUCH_PICKUP", 1);
    Relaunch();
    EXPECT_TRUE(PickUpByKey<Collectible>(*game_, kFirstCoins)->gameObject().activeInHierarchy());
    EXPECT_TRUE(Tool(*game_, ToolType::Axe)->gameObject().activeInHierarchy());
    EXPECT_FALSE(Tool(*game_, ToolType::Axe)->HasBeenCollected());
}

TEST_F(PickUpTest, AnEmptiedTreeThrowsBagsByItsChanceAndATapPaysEachOnce) {
    DroppingCollectibleManager* drops = DroppingCollectibleManager::Instance;
    ASSERT_NE(drops, nullptr);
    // A rate of 0 in each entry rules out luck, so the empty result is certain and not just
    // likely.
    for (auto& drop : drops->_dropDatas)
        drop.harvestingGoldLuckyRate = 0.0f;
    EXPECT_TRUE(
        drops->SpawnBagGold(ResourceTypeEnum::Wood, engine::Vec3(3, 0, 3), engine::Vec3(0, 0, 1)).empty());

    // Copied out by value, because the assignment below replaces the entries that hold it.
    const auto template_ = drops->_dropDatas.front().BagOfGoldCollectibleTemplate;
    // A rate of 1 makes each matching entry certain to drop. Two entries are for Wood and one is
    // for Stone, so a Wood harvest gives two bags.
    drops->_dropDatas = {{ResourceTypeEnum::Wood, 1.0f, template_},
                         {ResourceTypeEnum::Wood, 1.0f, template_},
                         {ResourceTypeEnum::Stone, 1.0f, template_}};
    // The direction is +z, so from z = 3 a bag lands at 3 minus kDropDistance. The spot is 1 above
    // the ground, which lets the test see that the bag comes down to y = 0 as well.
    const std::vector<Collectible*> bags = drops->SpawnBagGold(
        ResourceTypeEnum::Wood, engine::Vec3(3.0f, 1.0f, 3.0f), engine::Vec3(0.0f, 0.0f, 1.0f));
    ASSERT_EQ(bags.size(), 2u) << "one chance per matching entry";
    // Lets the bags finish their flight, since positions are compared with their resting place and
    // the taps aim at it.
    game.RunFor(0.7);
    EXPECT_NEAR(bags[0]->transform().position().z, 3.0f - PickUp::kDropDistance, 1e-3f) << "behind the spot";
    EXPECT_NEAR(bags[0]->transform().position().y, 0.0f, 1e-3f) << "on the ground";

    Finger finger(game);
    const int before = Money();
    finger.TapWorld(Above(*bags[0]));
    // The second tap on the same bag must add nothing, so the balance rises by one kBagMoney and
    // not two.
    finger.TapWorld(Above(*bags[0]));
    EXPECT_EQ(Money(), before + DroppingCollectibleManager::kBagMoney);

    struct Running : TutorialProgressPort {
        bool IsCompleted() const override { return false; }
    } running;
    // The rates are still 1 here, so the empty result can come only from the unfinished tutorial.
    drops->tutorial = &running;
    EXPECT_TRUE(
        drops->SpawnBagGold(ResourceTypeEnum::Wood, engine::Vec3(3, 0, 3), engine::Vec3(0, 0, 1)).empty())
        << "no bags while the tutorial runs";
    // The manager was given the address of a local, so it has to be cleared before that local goes
    // out of scope.
    drops->tutorial = nullptr;
}

}  // namespace
}  // namespace game
