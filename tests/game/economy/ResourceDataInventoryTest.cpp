/*
 * Checks that an inventory's count is kept in the preferences under a key made of the current
 * world's index and the inventory's own suffix, and that a change reaches the preferences at once.
 * The fixture gives a scene in-memory preferences and two worlds, then loads world 0. Tests switch
 * worlds and call LoadData themselves, since the count in memory does not follow the switch. A
 * table of changes drives one parameterised test, and two tests without the fixture cover the case
 * of no world and the lookup by type.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameResources.h"
#include "game/core/World.h"
#include "game/economy/ResourceDataInventorySO.h"

namespace game {
namespace {

// Two worlds that can be entered in any order; the inventory under test counts Wood.
class ResourceDataInventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scene().SetPrefs(prefs.get());
        std::vector<engine::Template> worlds;
        for (int i = 0; i < 2; ++i) {
            // The index is captured by value because the template's function outlives this loop
            // iteration; a reference would dangle.
            worlds.emplace_back("World" + std::to_string(i),
                                [i](engine::GameObject& root) { root.AddComponent<World>(i, "World"); });
        }
        engine.scene().CreateGameObject("GameResources").AddComponent<GameResources>(std::move(worlds));
        World::Load(0);
    }

    // Declared before the engine so that it is destroyed after it: the scene is handed only a raw
    // pointer to these preferences.
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    engine::Engine engine;
    // Must come before the inventory, which is built with its address.
    const ResourceDataSO wood{ResourceTypeEnum::Wood, "Wood", "Wood"};
    ResourceDataInventorySO inventory{&wood, "_VillagerWood"};
};

TEST_F(ResourceDataInventoryTest, EachWorldKeepsItsOwnCountUnderItsIndex) {
    inventory.AddResource(5);
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(prefs->GetInt("0_VillagerWood", -1), 5);

    World::Load(1);
    inventory.LoadData();  // a key never written: the count of world 0 is forgotten
    EXPECT_EQ(inventory.GetInventoryCount(), 0);
    inventory.AddResource(2);
    EXPECT_EQ(prefs->GetInt("1_VillagerWood", -1), 2);
    EXPECT_EQ(prefs->GetInt("0_VillagerWood", -1), 5);

    World::Load(0);
    inventory.LoadData();
    EXPECT_EQ(inventory.GetInventoryCount(), 5);
}

TEST_F(ResourceDataInventoryTest, AWriteAfterASwitchLandsUnderTheNewWorld) {
    inventory.currentValue = 4;  // what a holder does before saving by hand
    World::Load(1);
    // The key is built when saving, not when the value was set, so the 4 set in world 0 goes to
    // "1_VillagerWood" and world 0 gets no key.
    inventory.SaveResource();
    EXPECT_FALSE(prefs->HasKey("0_VillagerWood"));
    EXPECT_EQ(prefs->GetInt("1_VillagerWood", -1), 4);
}

struct ChangeCase {
    const char* name;
    int start;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    int (*change)(ResourceDataInventorySO&);
    int returned;  ///< what the operation answers, where it answers
    int left;
};

// TryRemoveResource answers what it really took: asked for 5, it takes 3 of 3, 5 of 8, and 0 from
// a debt of -2. A negative request gives instead, so -3 turns 5 into 8.
const ChangeCase kChanges[] = {
    {"TryRemoveMoreThanHeld", 3, [](ResourceDataInventorySO& i) { return i.TryRemoveResource(5); }, 3, 0},
    {"TryRemoveLessThanHeld", 8, [](ResourceDataInventorySO& i) { return i.TryRemoveResource(5); }, 5, 3},
    {"TryRemoveFromDebt", -2, [](ResourceDataInventorySO& i) { return i.TryRemoveResource(5); }, 0, -2},
    {"TryRemoveNegativeGives", 5, [](ResourceDataInventorySO& i) { return i.TryRemoveResource(-3); }, -3, 8},
    {"RemoveBelowZero", 3,
     [](ResourceDataInventorySO& i) {
         // Unlike TryRemoveResource this one may go into debt: 3 - 5 leaves -2. It answers
         // nothing, so the 0 below is only a filler.
         i.RemoveResource(5);
         return 0;
     },
     0, -2},
    {"Empty", 7, [](ResourceDataInventorySO& i) { return i.EmptyInventory(); }, 7, 0},
    {"EmptyDebt", -4, [](ResourceDataInventorySO& i) { return i.EmptyInventory(); }, -4, 0},
    {"AddStopsAtTheTop", INT_MAX - 1,
     [](ResourceDataInventorySO& i) {
         // A plain sum would overflow int here; the count stops at INT_MAX.
         i.AddResource(5);
         return 0;
     },
     0, INT_MAX},
};

class InventoryChange : public ResourceDataInventoryTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(InventoryChange, ChangesTheCountAndStoresItAtOnce) {
    const ChangeCase& c = GetParam();
    inventory.currentValue = c.start;
    EXPECT_EQ(c.change(inventory), c.returned);
    EXPECT_EQ(inventory.GetInventoryCount(), c.left);
    // INT_MIN is no row's expected count, so a change that stored nothing cannot pass.
    EXPECT_EQ(prefs->GetInt("0_VillagerWood", INT_MIN), c.left);
}

INSTANTIATE_TEST_SUITE_P(Table, InventoryChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResourceDataInventory, WithoutAWorldLoadsZeroAndStoresNothing) {
    // The current world is static state, so a world left by an earlier test would spoil this one.
    ASSERT_EQ(World::Current, nullptr);
    ResourceDataInventorySO inventory{nullptr, "_Wood"};
    inventory.currentValue = 3;
    inventory.LoadData();
    EXPECT_EQ(inventory.GetInventoryCount(), 0);
    inventory.AddResource(2);
    EXPECT_EQ(inventory.GetInventoryCount(), 2);
    EXPECT_EQ(inventory.PrefKey(), "");
}

TEST(ResourceDataInventory, HoldersFindTheFirstInventoryOfAType) {
    const ResourceDataSO wood{ResourceTypeEnum::Wood, "", ""};
    const ResourceDataSO stone{ResourceTypeEnum::Stone, "", ""};
    ResourceDataInventorySO unset{nullptr, "_None"};
    ResourceDataInventorySO firstStone{&stone, "_A"};
    ResourceDataInventorySO secondStone{&stone, "_B"};
    const std::vector<ResourceDataInventorySO*> held{&unset, nullptr, &firstStone, &secondStone};
    // The search passes over the null entry and the inventory without resource data, then stops at
    // the first match, so secondStone is not reached.
    EXPECT_EQ(FindInventoryOfType(held, ResourceTypeEnum::Stone), &firstStone);
    EXPECT_EQ(FindInventoryOfType(held, ResourceTypeEnum::Wood), nullptr);
}

}  // namespace
}  // namespace game
