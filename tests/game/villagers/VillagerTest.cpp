// The villager's state and inventories: what a villager never set up does, when it counts as
// full, which load it carries off first, how it waits for a reserve that cannot take its load,
// and the once-a-second check.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/villagers/VillagerInventoryCanvas.h"
#include "tests/game/villagers/VillagerFixture.h"

namespace game {
namespace {

using Behaviour = VillagerBehaviourTypeEnum;
constexpr ResourceTypeEnum kWood = ResourceTypeEnum::Wood;
constexpr ResourceTypeEnum kStone = ResourceTypeEnum::Stone;

// Everything that would set a villager to work is present: a harvestable nearby, a full load of 10
// and several seconds for the check to come round. The missing setup alone must hold it back.
TEST_F(VillagerTest, AVillagerNeverSetUpNeverChangesState) {
    EnterWorld();
    AddHarvestable(0, engine::Vec3(3, 0, 0));
    Villager& villager = AddVillager(engine::Vec3(0.0f), false);
    Carried(villager, kWood).AddResource(10);
    Run(5.0);
    EXPECT_FALSE(villager.IsInitialized());
    EXPECT_EQ(villager.VillagerBehaviour(), Behaviour::IDLE_WAITING);
    // The timer must not even count, so a villager set up later does not begin partway through a
    // second.
    EXPECT_EQ(villager.CheckTimer(), 0.0f);
    EXPECT_FALSE(Harvesting(villager).IsTargetingResource());
}

TEST_F(VillagerTest, FullAtCapacityComparedAsAFloatAndShownInItsShortestForm) {
    EnterWorld();
    Villager& villager = AddVillager();
    const auto& text = *villager._inventoryCanvas->collectedResourcesText;
    struct Case {
        float capacity;
        int wood, stone;
        bool full;
        const char* shown;
    };
    // The total over both resources is what counts: 6 + 4 fills a capacity of 10 but not one of
    // 10.5, so the capacity must not be cut to an integer. A load of 12 over 10 is full too and is
    // shown as it is, not clamped.
    const Case cases[] = {
        {10.0f, 6, 4, true, "10/10"},  {10.5f, 6, 4, false, "10/10.5"}, {10.0f, 9, 0, false, "9/10"},
        {10.0f, 12, 0, true, "12/10"}, {12.5f, 0, 0, false, "0/12.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        capacity->FloatScriptableData()->Set(c.capacity);
        Carried(villager, kWood).currentValue = c.wood;
        Carried(villager, kStone).currentValue = c.stone;
        // The capacity and the loads were changed without telling the villager, and this call
        // carries them to the text and the full badge.
        villager.UpdateInventoryValue();
        EXPECT_EQ(villager.IsInventoryFull(), c.full);
        EXPECT_EQ(villager.InventoryCount(), c.wood + c.stone);
        EXPECT_EQ(text.text(), c.shown);
        EXPECT_EQ(villager._inventoryCanvas->IsFull(), c.full);
    }
}

TEST_F(VillagerTest, TheFirstInventoryWinsATieAndNothingCarriedGoesNowhere) {
    EnterWorld();
    Villager& villager = AddVillager();
    Carried(villager, kWood).currentValue = 3;
    Carried(villager, kStone).currentValue = 3;
    // With 3 against 3 the earlier inventory is kept, so a later one must hold strictly more to
    // replace it, as Stone does with 4 below.
    EXPECT_EQ(villager.FindItemWithHighestCount(), &Carried(villager, kWood));
    Carried(villager, kStone).currentValue = 4;
    EXPECT_EQ(villager.FindItemWithHighestCount(), &Carried(villager, kStone));

    Carried(villager, kWood).currentValue = 0;
    Carried(villager, kStone).currentValue = 0;
    // An empty villager has no highest item, so callers must expect null. GoingToEmptyInventory
    // then returns false and leaves the behaviour as it was.
    EXPECT_EQ(villager.FindItemWithHighestCount(), nullptr);
    EXPECT_FALSE(villager.GoingToEmptyInventory(true));
    EXPECT_EQ(villager.VillagerBehaviour(), Behaviour::LOOKING_RESOURCE);
}

TEST_F(VillagerTest, AFullVillagerWhoseReserveIsNotBuiltRetriesEverySecond) {
    EnterWorld(/*woodReserveLevel=*/1, /*stoneReserveLevel=*/0);
    Villager& villager = AddVillager();
    Carried(villager, kWood).currentValue = 4;
    // 4 + 6 = 10 reaches the capacity, so the villager is full and does try to leave.
    Carried(villager, kStone).currentValue = 6;  // mostly Stone, whose reserve is not built
    // Long enough for about three checks, each of which finds the Stone reserve missing.
    Run(3.5);
    EXPECT_EQ(villager.VillagerBehaviour(), Behaviour::LOOKING_RESOURCE) << "no fallback to the Wood reserve";
    EXPECT_EQ(Carried(villager, kStone).GetInventoryCount(), 6) << "nothing is lost";

    Carried(villager, kWood).currentValue = 7;  // now mostly Wood, whose reserve stands
    // The last check was roughly half a second ago, so one more second is enough to reach the next
    // one.
    Run(1.0);
    EXPECT_EQ(villager.VillagerBehaviour(), Behaviour::EMPTYING_INVENTORY) << "the next check sets off";
}

TEST_F(VillagerTest, TheCheckTimerDropsItsRemainder) {
    EnterWorld();
    Villager& villager = AddVillager();
    // A second runner on the same engine with frames of 0.85 s, so that a single frame can
    // overshoot the one-second mark by a wide margin.
    engine::HeadlessRunner slow(engine, 0.85);
    slow.RunFrames(1);
    EXPECT_FLOAT_EQ(villager.CheckTimer(), 0.85f);
    slow.RunFrames(1);  // 1.7 s: one check, and the timer starts over from 0, not 0.7
    EXPECT_EQ(villager.CheckTimer(), 0.0f);
    slow.RunFrames(1);
    // Had the 0.7 been kept, this frame would reach 1.55 and check again. With the remainder
    // dropped, frames this long give one check in 1.7 s.
    EXPECT_FLOAT_EQ(villager.CheckTimer(), 0.85f);
}

TEST_F(VillagerTest, AStandingVillagerWaitsAtItsReserveUntilTheDropZoneTouchesIt) {
    EnterWorld();
    Villager& villager = AddVillager();
    Carried(villager, kWood).currentValue = 10;
    // Just past the first check at about one second, which finds the villager full and sends it
    // off.
    Run(1.1);
    ASSERT_EQ(villager.VillagerBehaviour(), Behaviour::EMPTYING_INVENTORY);
    Run(5.0);
    EXPECT_EQ(villager.VillagerBehaviour(), Behaviour::EMPTYING_INVENTORY);
    // Neither time nor the emptying state hands the load over; that is left to OnTriggerEnter,
    // which the next test calls directly.
    EXPECT_EQ(Carried(villager, kWood).GetInventoryCount(), 10);
}

TEST_F(VillagerTest, ADropZoneTakesTheLoadAndAnEmptyVillagerIsIgnored) {
    EnterWorld();
    Villager& villager = AddVillager();
    Reserve& store = reserve(kWood);
    // The drop zone is the collider on the reserve's collector. Passing it straight to the
    // villager leaves walking and physics out of the test.
    engine::Collider& zone = *store.myResourceCollector->gameObject().GetComponent<engine::Collider>();
    villager.OnTriggerEnter(zone);  // nothing carried: not even a display refresh
    EXPECT_EQ(woodReserve.GetInventoryCount(), 0);

    Carried(villager, kWood).currentValue = 10;
    // The whole load moves within this one call: the reserve goes from 0 to 10 and the villager
    // from 10 to 0. No frame runs before the checks, so the behaviour and the text must be right
    // as soon as it returns.
    villager.OnTriggerEnter(zone);
    EXPECT_EQ(woodReserve.GetInventoryCount(), 10);
    EXPECT_EQ(Carried(villager, kWood).GetInventoryCount(), 0);
    EXPECT_EQ(villager.VillagerBehaviour(), Behaviour::LOOKING_RESOURCE);
    EXPECT_EQ(villager._inventoryCanvas->collectedResourcesText->text(), "0/10");
}

}  // namespace
}  // namespace game
