// Reserves: capacity by level, the unloading rule and its exception for a reserve being upgraded,
// the count display, the drop zone that villagers waiting in it touch again, and the reserve
// controller that takes everything.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/ReserveController.h"
#include "tests/game/buildings/BuildingWorldFixture.h"

namespace game {
namespace {

using Type = BuildingElementTypeEnum;
constexpr ResourceTypeEnum kWood = ResourceTypeEnum::Wood;
constexpr ResourceTypeEnum kStone = ResourceTypeEnum::Stone;

// Stands where it is put and counts the drop zones it touches.
class Walker : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        // Other colliders may touch the walker too, so only those with the collector's tag count.
        if (other.gameObject().CompareTag(ResourceCollector::kTag))
            ++touched;
    }
    int touched = 0;
};

// Takes the place of the flying resource units and keeps the type and count of each call in order.
// The two end points are ignored.
struct RecordedFlights : ResourceOffloadingPort {
    void ResourceUnitOffloading(ResourceTypeEnum type, int count, engine::Transform&,
                                engine::Transform&) override {
        flights.emplace_back(type, count);
    }
    std::vector<std::pair<ResourceTypeEnum, int>> flights;
};

class ReserveTest : public BuildingWorldTest {
protected:
    // The Wood reserve (site 0) at `level` with these capacities, and a Stone reserve (site 1).
    void WoodReserveAt(int level, std::vector<int> capacities, int holds = 0) {
        // One price per capacity, so the building has as many levels as the list has entries.
        const std::vector<Cost> levels(capacities.size(), Cost{{kWood, 1}});
        // The Stone reserve stands 20 units away on x, out of reach of a villager waiting at the
        // Wood reserve.
        sites = {{&Definition(Type::WoodReserve, levels), 0, 0, capacities},
                 {&Definition(Type::StoneReserve, {{{kWood, 1}}, {{kStone, 10}}}),
                  1,
                  0,
                  {20, 45},
                  engine::Vec3(20, 0, 0)}};
        BuildingData record;
        record.level = level;
        // The level has to be in the save before Enter, which builds the world from it.
        SaveManager::AddOrUpdateBuildingData(0, Type::WoodReserve, 0, record);
        Enter(0);
        // Emptied first, so that the reserve holds exactly the requested amount whatever the
        // inventory had before.
        woodReserve.EmptyInventory();
        woodReserve.AddResource(holds);
        // Set after Enter, because the reserve and its collector exist only once the world has
        // been built.
        reserve(kWood).myResourceCollector->offloading = &recorded;
    }

    // A villager carrying `carriedWood` and `carriedStone` raises the drop zone's hook.
    void Raise(ResourceCollector& zone, int carriedWood, int carriedStone) {
        engine::GameObject& villager = engine.scene().CreateGameObject("Villager");
        Walker& walker = villager.AddComponent<Walker>();
        // Replaces the previous villager's load, so what an earlier call left in carried is gone.
        // The addresses taken below must come after this assignment, since it can move the
        // elements.
        carried = {ResourceDataInventorySO(&wood, "_V_WOOD"), ResourceDataInventorySO(&stone, "_V_STONE")};
        carried[0].AddResource(carriedWood);
        carried[1].AddResource(carriedStone);
        ResourceDataInventorySO* inventories[] = {&carried[0], &carried[1]};
        zone.VillagerInteraction(walker, inventories);
    }
    // What the villager keeps of the reserve's own type after unloading there.
    int Unload(Reserve& into, int carriedWood, int carriedStone = 0) {
        Raise(*into.myResourceCollector, carriedWood, carriedStone);
        // The reserve is recognised by the address of its inventory: index 0 is Wood and index 1
        // is Stone, in the order Raise fills them.
        return carried[into.myResourcesDataInventorySo == &woodReserve ? 0 : 1].GetInventoryCount();
    }

    const std::string& Shown(const Reserve& shown) const {
        return shown.woodReserveResourcesViewUnit->resourceAmountText->text();
    }
    bool FullPanel(const Reserve& shown) const {
        return shown.woodReserveResourcesViewUnit->fullGameobjectPanel->activeSelf();
    }

    // A member, not a local of Raise, so that a test can still read what the villager kept after
    // the call.
    std::vector<ResourceDataInventorySO> carried;
    RecordedFlights recorded;
};

TEST_F(ReserveTest, CapacityFollowsTheBuildingsLevel) {
    struct Case {
        int level;
        std::vector<int> capacities;
        int capacity;
    };
    // Level n uses entry n - 1, so level 2 of {20, 50, 100} gives 50. Level 0 has no entry and
    // gives 0, and a negative capacity is raised to 0.
    const Case cases[] = {
        {0, {20, 50, 100}, 0},   {1, {20, 50, 100}, 20}, {2, {20, 50, 100}, 50},
        {3, {20, 50, 100}, 100}, {1, {-5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case starts from an empty save, so no record of the case before it remains.
        SaveManager::NewContainer();
        WoodReserveAt(c.level, c.capacities);
        Reserve& wood = reserve(kWood);
        EXPECT_EQ(wood.GetCapacity(), c.capacity);
        EXPECT_EQ(wood.HasBeenBuilt(), c.level > 0);
        // Built is not enough: the case with -5 is at level 1 but has no room, so it is not
        // available.
        EXPECT_EQ(wood.IsAvailable(), c.capacity > 0);
        EXPECT_EQ(Shown(wood), "0/" + std::to_string(c.capacity)) << "shown once the building is set up";
    }
}

TEST_F(ReserveTest, AVillagerUnloadsWhatFitsAndKeepsTheRest) {
    WoodReserveAt(2, {20, 50, 100}, 45);
    Reserve& wood = reserve(kWood);
    // The reserve holds 45 of 50, so 5 of the 8 Wood fit and 3 stay with the villager.
    EXPECT_EQ(Unload(wood, 8, 2), 3);
    EXPECT_EQ(carried[1].GetInventoryCount(), 2) << "only the reserve's own type is unloaded";
    EXPECT_EQ(woodReserve.GetInventoryCount(), 50);
    EXPECT_TRUE(wood.IsFull());
    EXPECT_FALSE(wood.IsAvailable());
    EXPECT_EQ(Shown(wood), "50/50");
    EXPECT_TRUE(FullPanel(wood));
    // The flight carries the 5 that were taken, not the 8 that were brought.
    EXPECT_EQ(recorded.flights, (std::vector<std::pair<ResourceTypeEnum, int>>{{kWood, 5}}));

    EXPECT_EQ(Unload(wood, 4), 4) << "the next villager finds it full";
    EXPECT_EQ(woodReserve.GetInventoryCount(), 50);
    // A refused unload sends no flight at all.
    EXPECT_EQ(recorded.flights.size(), 1u);
}

TEST_F(ReserveTest, AnUnbuiltReserveRefusesEveryUnload) {
    WoodReserveAt(0, {20, 50});
    Reserve& wood = reserve(kWood);
    EXPECT_EQ(Unload(wood, 8), 8);
    EXPECT_EQ(woodReserve.GetInventoryCount(), 0);
    EXPECT_EQ(Shown(wood), "0/0");
    // Holding 0 of 0 shows the full panel, just like a reserve with no room left.
    EXPECT_TRUE(FullPanel(wood));
    EXPECT_TRUE(recorded.flights.empty());
}

TEST_F(ReserveTest, AReserveBeingUpgradedTakesNoneOfWhatItsUpgradeLacks) {
    WoodReserveAt(1, {20});
    Reserve& stoneStore = reserve(kStone);
    stoneReserve.AddResource(15);
    ASSERT_TRUE(element(1).StartCrafting());  // its next level costs 10 Stone, taken at once
    ASSERT_EQ(stoneReserve.GetInventoryCount(), 5);
    // With 5 of 20 held there is room for all 6 Stone, so the refusal comes from the upgrade that
    // still lacks Stone and not from the capacity.
    EXPECT_EQ(Unload(stoneStore, 0, 6), 6);
    EXPECT_EQ(stoneReserve.GetInventoryCount(), 5);

    deliveryStone.AddResource(10);  // the upgrade has all its Stone
    // With the upgrade supplied, the normal rule applies again: 5 + 6 gives 11, below the
    // capacity.
    EXPECT_EQ(Unload(stoneStore, 0, 6), 0);
    EXPECT_EQ(stoneReserve.GetInventoryCount(), 11);
}

TEST_F(ReserveTest, EveryChangeDropsTheZoneAgainOnVillagersWaitingInIt) {
    WoodReserveAt(1, {20}, 20);
    Reserve& wood = reserve(kWood);
    engine::GameObject& villager = engine.scene().CreateGameObject("Villager");
    villager.transform().SetPosition(wood.transform().position());
    villager.AddComponent<engine::SphereCollider>(0.5f);
    Walker& walker = villager.AddComponent<Walker>();
    // Gives the physics time to report the first contact. Entering is reported once, so a villager
    // who stays inside hears nothing more unless the zone leaves and comes back.
    Run(0.5);
    ASSERT_EQ(walker.touched, 1);
    Run(0.5);
    EXPECT_EQ(walker.touched, 1) << "standing still touches nothing new";

    // Taking 5 out makes room, and a villager already standing there has to learn of it. The
    // change moves the zone away and back, which raises a second enter.
    wood.RemoveResource(kWood, 5);
    EXPECT_EQ(Shown(wood), "15/20");
    Run(0.5);
    EXPECT_EQ(walker.touched, 2);
    EXPECT_FLOAT_EQ(wood.myResourceCollector->transform().localPosition().y, 0.0f) << "back where it stood";
}

TEST_F(ReserveTest, TheManagerFindsReservesByTypeAndAsksEachForItsPart) {
    WoodReserveAt(1, {100});
    EXPECT_EQ(reserves()->GetReserveByType(kStone), &reserve(kStone));
    EXPECT_EQ(reserves()->GetReserveByType(kWood), &reserve(kWood));
    const ResourceNeedSet::NeedData both{{{&wood, 10}, {&stone, 5}}};
    // The exact amounts are enough, and being one short of either type is not, however well the
    // other is covered.
    const std::tuple<int, int, bool> cases[] = {{10, 5, true}, {9, 5, false}, {10, 4, false}, {50, 50, true}};
    for (const auto& [woodHeld, stoneHeld, enough] : cases) {
        // Both inventories outlive the loop's passes, so without emptying them the counts would
        // add up and the short cases would pass.
        woodReserve.EmptyInventory();
        stoneReserve.EmptyInventory();
        woodReserve.AddResource(woodHeld);
        stoneReserve.AddResource(stoneHeld);
        EXPECT_EQ(reserves()->HasEnoughResource(both), enough) << woodHeld << " " << stoneHeld;
    }
    EXPECT_FALSE(reserves()->HasEnoughResource({})) << "an empty cost is never enough";
}

TEST_F(ReserveTest, TheControllerTakesEverythingAVillagerCarries) {
    Enter(0);
    woodReserve.AddResource(4);
    ReserveController* controller = nullptr;
    // The controller is wired inside the recipe, so its inventories, labels and drop zone are in
    // place when Instantiate returns and the first count can already be read. The pointer is
    // captured by reference to bring the controller out to the test.
    const engine::Template recipe("Store", [&](engine::GameObject& store) {
        engine::Scene& scene = store.scene();
        controller = &store.AddComponent<ReserveController>();
        controller->myResourcesDataInventorySos = {&woodReserve, &stoneReserve};
        // Icons and labels are matched to the inventories by index, so entry 0 serves Wood and
        // entry 1 Stone.
        for (int i = 0; i < 2; ++i) {
            controller->resourceIcons.emplace_back(
                scene.CreateGameObject("Icon", &store.transform()).AddComponent<engine::Image>());
            controller->resourceAmountTexts.emplace_back(
                scene.CreateGameObject("Count", &store.transform()).AddComponent<engine::Text>());
        }
        auto& zone = scene.CreateGameObject("DropZone", &store.transform()).AddComponent<ResourceCollector>();
        zone.offloading = &recorded;
        controller->myResourceCollector = zone;
    });
    engine.scene().Instantiate(recipe);
    EXPECT_EQ(controller->resourceAmountTexts[0]->text(), "4") << "shown from the stored counts";

    Raise(*controller->myResourceCollector, 3, 0);
    EXPECT_EQ(carried[0].GetInventoryCount(), 0);
    EXPECT_EQ(carried[1].GetInventoryCount(), 0);
    // The count is right as soon as the villager has unloaded, 4 + 3 = 7. The label is checked
    // only after some time has run.
    EXPECT_EQ(controller->GetResourceCount(kWood), 7);
    EXPECT_EQ(recorded.flights, (std::vector<std::pair<ResourceTypeEnum, int>>{{kWood, 3}}))
        << "no Stone flies";
    // The Stone icon bounces too, although no Stone was carried.
    for (const engine::Handle<engine::Image>& icon : controller->resourceIcons)
        EXPECT_TRUE(engine.scene().tweens().IsTweening(icon->gameObject())) << "both icons bounce";
    Run(0.3);
    EXPECT_EQ(controller->resourceAmountTexts[0]->text(), "7");
    EXPECT_EQ(controller->resourceAmountTexts[1]->text(), "0");

    const ResourceNeedSet::NeedData price{{{&wood, 5}}};
    ASSERT_TRUE(controller->HasEnoughResource(price));
    controller->PayResources(price);
    // Paying updates the label with no time passing: 7 - 5 leaves 2.
    EXPECT_EQ(controller->resourceAmountTexts[0]->text(), "2");
    // As with the reserves, an empty price is refused, so a caller cannot use it as a free one.
    EXPECT_FALSE(controller->HasEnoughResource(ResourceNeedSet::NeedData{}));
}

}  // namespace
}  // namespace game
