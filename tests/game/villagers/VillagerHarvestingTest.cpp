// Harvesting and walking: which tree a villager picks, the stroke's length, the unit each stroke
// lands, the stop when it fills up, and the time estimates.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/observable/Observable.h"
#include "engine/ui/Text.h"
#include "game/villagers/VillagerInventoryCanvas.h"
#include "game/villagers/VillagerVisualToolManager.h"
#include "tests/game/villagers/VillagerFixture.h"

namespace game {
namespace {

using Behaviour = VillagerBehaviourTypeEnum;
constexpr ResourceTypeEnum kWood = ResourceTypeEnum::Wood;

TEST_F(VillagerTest, TheSearchTakesTheInnerAreaFirst) {
    EnterWorld();
    // The ring is the index given here, whatever the position. This tree is about 31.6 m from the
    // villager and the one in ring 1 only 5 m, so choosing it shows that ring order outweighs
    // distance.
    HarvestableObject& far = AddHarvestable(0, engine::Vec3(30, 0, 0));
    AddHarvestable(1, engine::Vec3(0, 0, 5));
    Villager& villager = AddVillager(engine::Vec3(0, 0, 10));
    Run(1.0);  // the first check, before the villager arrives anywhere
    EXPECT_EQ(Harvesting(villager).GetFirstResourceOfHarvestableObjects(), &far);
    EXPECT_EQ(villager.VillagerBehaviour(), Behaviour::HARVESTING);
    EXPECT_FALSE(far.IsFree()) << "the villager is linked to its target";
}

// Both trees are 10 m away, so a later one must be strictly closer to replace the one already
// found.
TEST_F(VillagerTest, EqualDistancesKeepTheEarlierTree) {
    EnterWorld();
    HarvestableObject& first = AddHarvestable(0, engine::Vec3(10, 0, 0));
    AddHarvestable(0, engine::Vec3(-10, 0, 0));
    Villager& villager = AddVillager();
    EXPECT_EQ(Harvesting(villager).GetClosestObjectsAround(map->mapAreas[0]), &first);
}

TEST_F(VillagerTest, ALinkedEmptyOrUnlitTreeIsNeverChosen) {
    EnterWorld();
    // Puts the tree at 60 m out of the fire's reach and keeps the one at 40 m within it.
    fire.radius = 50.0f;
    Villager& villager = AddVillager();
    Villager& other = AddVillager(engine::Vec3(0, 0, -30));
    HarvestableObject& linked = AddHarvestable(0, engine::Vec3(2, 0, 0));
    // Linked directly, so the other villager does not have to walk there first.
    linked.AddVillagerLink(Harvesting(other));
    HarvestableObject& empty = AddHarvestable(0, engine::Vec3(3, 0, 0), 1);
    // Takes the tree's single unit, which leaves it standing in the ring's list with nothing to
    // give.
    empty.HarvestResource(other.transform(), 1);
    AddHarvestable(0, engine::Vec3(60, 0, 0));  // beyond the fire
    EXPECT_EQ(Harvesting(villager).GetClosestObjectsAround(map->mapAreas[0]), nullptr);
    // The linked and the empty tree are each half a metre from this point, so distance is not what
    // keeps them out.
    EXPECT_TRUE(Harvesting(villager).SetClosestResourceInAreaReferences(engine::Vec3(2.5f, 0, 0)).empty());

    // Farther away than the linked and the empty tree, yet chosen, because it is the only one that
    // is free, stocked and lit.
    HarvestableObject& free = AddHarvestable(0, engine::Vec3(40, 0, 0));
    EXPECT_EQ(Harvesting(villager).GetClosestObjectsAround(map->mapAreas[0]), &free);
}

TEST_F(VillagerTest, AStrokeLastsTheObjectsTimeTimesItsMultiplierPerUnit) {
    EnterWorld();
    engine::ObservableFloat& multiplier = engine.scene().observables().Float("WoodMultiplier");
    multiplier.Set(1.5f);
    Villager& villager = AddVillager();
    Harvesting(villager).woodHarvestingDataMultiplicator = &multiplier;
    const HarvestableObject& tree = AddHarvestable(0, engine::Vec3(1, 0, 0), 5, 10.0f);
    // 10 s over 5 units is 2 s a unit, and the multiplier of 1.5 makes it 3 s.
    EXPECT_FLOAT_EQ(Harvesting(villager).GetTargetAnimTime(tree), 3.0f);
    // The call above also set this speed: a 0.8 s stroke played at 0.8 / 3 of its pace lasts 3 s.
    EXPECT_FLOAT_EQ(AnimatorOf(villager).GetFloat("HarvestSpeedMultiplier"), kStroke / 3.0f);
}

TEST_F(VillagerTest, EachStrokeLandsOneUnitAtItsHitTime) {
    EnterWorld();
    HarvestableObject& tree = AddHarvestable(0, engine::Vec3(1, 0, 0), 5, 10.0f);  // 2 s strokes
    Villager& villager = AddVillager();
    Run(1.0 + 2.0 / 60.0);  // the first check, then the arrival a frame later
    ASSERT_TRUE(Harvesting(villager).GetHarvestingState());
    // Counted from the start of harvesting, the hits fall at 0.8 s and 2.8 s. The runs stop at
    // about 0.75, 0.85, 2.65 and 2.85 s, just before and just after each hit.
    Run(0.75);
    EXPECT_EQ(Carried(villager, kWood).GetInventoryCount(), 0) << "the hit lands at 40 % of 2 s";
    Run(0.1);
    EXPECT_EQ(Carried(villager, kWood).GetInventoryCount(), 1);
    EXPECT_EQ(tree.CurrentAmount(), 4);
    Run(1.8);
    EXPECT_EQ(Carried(villager, kWood).GetInventoryCount(), 1) << "one hit per stroke";
    Run(0.2);
    EXPECT_EQ(Carried(villager, kWood).GetInventoryCount(), 2);
    EXPECT_EQ(villager._inventoryCanvas->collectedResourcesText->text(), "2/10");
}

TEST_F(VillagerTest, AVillagerThatFillsUpOnAHitStopsHidesItsToolAndSetsOff) {
    EnterWorld();
    AddHarvestable(0, engine::Vec3(1, 0, 0), 5, 10.0f);
    Villager& villager = AddVillager();
    // One short of the capacity of 10, so the next hit fills the villager.
    Carried(villager, kWood).currentValue = 9;
    Run(1.0 + 2.0 / 60.0);
    VillagerHarvestingSystem& harvesting = Harvesting(villager);
    ASSERT_TRUE(harvesting.GetHarvestingState());

    // Lands the hit directly instead of waiting for the animation. No frame runs before the checks
    // that follow, so the stop, the dropped target and the new behaviour must all happen within
    // this call. The tree still has 4 units, so only the full inventory can be the cause.
    harvesting.OnHarvestAction();
    EXPECT_TRUE(villager.IsInventoryFull());
    EXPECT_FALSE(harvesting.GetHarvestingState());
    EXPECT_FALSE(harvesting.IsTargetingResource());
    EXPECT_EQ(harvesting.GetFirstResourceOfHarvestableObjects(), nullptr);
    EXPECT_FALSE(AnimatorOf(villager).GetBool("IsHarvesting"));
    EXPECT_EQ(villager.VillagerBehaviour(), Behaviour::EMPTYING_INVENTORY);
    // The tools shrink over several frames, so their size is checked only after a short wait.
    Run(0.25);
    for (const auto& tool : harvesting.myVillagerVisualToolManager->myTools)
        EXPECT_EQ(tool.toolGameobject->transform().localScale(), engine::Vec3(0.0f));
}

TEST_F(VillagerTest, TheLastUnitOfATreeUnlinksTheVillagerAndStillCounts) {
    EnterWorld();
    // One unit in 1 s puts the stroke's own hit at 0.4 s, well after the two frames run below, so
    // the hit made by hand is the first.
    HarvestableObject& tree = AddHarvestable(0, engine::Vec3(1, 0, 0), 1, 1.0f);
    Villager& villager = AddVillager();
    Run(1.0 + 2.0 / 60.0);
    ASSERT_TRUE(Harvesting(villager).GetHarvestingState());
    Harvesting(villager).OnHarvestAction();
    EXPECT_EQ(Carried(villager, kWood).GetInventoryCount(), 1);
    EXPECT_EQ(tree.CurrentAmount(), 0);
    EXPECT_TRUE(tree.IsFree());
    EXPECT_FALSE(Harvesting(villager).GetHarvestingState());
    // With 1 unit of 10 there is still room, so the villager looks for another tree instead of
    // going to empty its inventory.
    EXPECT_EQ(villager.VillagerBehaviour(), Behaviour::LOOKING_RESOURCE);
}

TEST_F(VillagerTest, EstimatesOfHarvestingAndWalkingTime) {
    EnterWorld();
    Villager& villager = AddVillager();
    HarvestableObject& tree = AddHarvestable(0, engine::Vec3(12.5f, 0, 0), 4, 8.0f);  // 2 s strokes
    VillagerHarvestingSystem& harvesting = Harvesting(villager);
    harvesting.UpdateHarvestDestination(tree.transform().position(), true);
    // The harvesting estimate depends on the target, so a wrong one would make the figures below
    // meaningless.
    ASSERT_EQ(harvesting.GetFirstResourceOfHarvestableObjects(), &tree);
    struct Case {
        bool hit;
        float percent, seconds;
    };
    // Each figure is four strokes of 2 s plus the wait for the next hit. That wait is 0.8 s at the
    // start of a stroke, nothing at half a stroke when the hit has not landed, and 1.0 + 0.8 s
    // when it has.
    for (const Case c : {Case{false, 0.0f, 8.8f}, Case{false, 0.5f, 8.0f}, Case{true, 0.5f, 9.8f}})
        EXPECT_FLOAT_EQ(harvesting.GetHarvestingTime(c.hit, c.percent), c.seconds)
            << c.hit << " " << c.percent;
    EXPECT_FLOAT_EQ(harvesting.GetWalkingTime(&tree.gameObject()), 2.0f) << "12.5 m at 5 m/s, less 2.5 m";
    // The 2.0 s walk plus the 8.8 s of harvesting from the start of a stroke.
    EXPECT_FLOAT_EQ(harvesting.TimeNeeded(), 10.8f);
    // Closer than the 2.5 m that is taken off, so the estimate must stop at zero instead of going
    // negative.
    const HarvestableObject& near = AddHarvestable(0, engine::Vec3(2, 0, 0));
    EXPECT_EQ(harvesting.GetWalkingTime(&near.gameObject()), 0.0f);
}

}  // namespace
}  // namespace game
