/*
 * Builds a small game in code so that the build chain can be tested without the shipped content. A
 * test fills `sites` and `chain`, then calls Enter, which makes the world from them, hands over
 * the ports and sets the manager up; Run then lets time pass so that constructions complete. The
 * inventories, definitions and prefs belong to the fixture and not to the world, so stock and
 * saved progress survive entering another world. Changes to the sites, the chain or the ports
 * therefore take effect at the next Enter.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/GameManagerWiring.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/buildings/BuildingDataSO.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingElementCanvas.h"
#include "game/buildings/BuildingElementUnitCanvas.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/BuildingPorts.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReserveResourcesViewUnit.h"
#include "game/economy/ReservesManager.h"
#include "game/economy/ResourceCollector.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/persistence/SaveManager.h"
#include "game/services/MemoryAnalyticsService.h"
#include "game/services/StudioAnalytics.h"

namespace game {

using Cost = std::vector<std::pair<ResourceTypeEnum, int>>;

// Villagers as the build chain sees them: inventories in order, and who was told of a take.
class FakeVillagers : public VillagerInventoriesPort {
public:
    // A villager carrying `wood` and `stone`; its counts are stored under keys of their own.
    void Add(const ResourceDataSO& woodType, const ResourceDataSO& stoneType, int wood, int stone) {
        // The number of villagers so far makes the key unique, so two villagers never share a
        // stored count.
        const std::string suffix = "_TEST_VILLAGER_" + std::to_string(wood_.size());
        // The count is set directly, so it is simply the starting state and does not pass through
        // AddResource.
        wood_.emplace_back(&woodType, suffix + "_WOOD").currentValue = wood;
        stone_.emplace_back(&stoneType, suffix + "_STONE").currentValue = stone;
    }
    // The order is the order of Add, which is the order in which a price is collected. Any type
    // other than Wood gives the Stone inventories.
    std::vector<ResourceDataInventorySO*> VillagerInventories(ResourceTypeEnum type) const override {
        std::vector<ResourceDataInventorySO*> found;
        for (auto& inventory : type == ResourceTypeEnum::Wood ? wood_ : stone_)
            found.push_back(&inventory);
        return found;
    }
    void InventoryTaken(ResourceDataInventorySO& inventory) override { told.push_back(&inventory); }

    ResourceDataInventorySO& wood(std::size_t i) { return wood_.at(i); }
    ResourceDataInventorySO& stone(std::size_t i) { return stone_.at(i); }
    std::vector<ResourceDataInventorySO*> told;

private:
    // A deque keeps its entries in place when more are added, so pointers handed out earlier stay
    // good. They are mutable because the port's lookup is const but returns inventories that the
    // caller may change.
    mutable std::deque<ResourceDataInventorySO> wood_;
    mutable std::deque<ResourceDataInventorySO> stone_;
};

// One building site of the test world.
struct TestSite {
    TestSite(const BuildingDataSO* data, int start = 0, int id = 0, std::vector<int> capacity = {},
             engine::Vec3 at = engine::Vec3(0.0f))
        : definition(data),
          startLevel(start),
          buildingID(id),
          capacities(std::move(capacity)),
          position(at) {}

    const BuildingDataSO* definition = nullptr;
    int startLevel = 0;
    int buildingID = 0;
    std::vector<int> capacities;  ///< a reserve when not empty (its type from the definition's kind)
    engine::Vec3 position{0.0f};
};

// A game with save manager, analytics, money and two worlds of building sites and a build chain,
// made from `sites` and `chain` when a world is entered. Worlds are entered by hand, as the game
// manager does when it loads one (the manager is set up at once).
class BuildingWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene& scene = engine.scene();
        // The store is attached before the managers are created, so it is in place for anything
        // they read or write.
        scene.SetPrefs(prefs.get());
        scene.CreateGameObject("SaveManager").AddComponent<SaveManager>("test");
        auto service = std::make_unique<MemoryAnalyticsService>();
        // The pointer is taken before the service is moved into StudioAnalytics, which owns it
        // from then on; tests use it to read the recorded events.
        analytics = service.get();
        scene.CreateGameObject("StudioAnalytics").AddComponent<StudioAnalytics>(std::move(service));
        std::vector<engine::Template> worlds;
        for (int i = 0; i < 2; ++i) {
            // The template only stores this function. It runs when a world is loaded, which is why
            // a test can fill `sites` and `chain` after SetUp and change them between worlds.
            worlds.emplace_back("World" + std::to_string(i),
                                [this, i](engine::GameObject& root) { BuildWorld(root, i); });
        }
        scene.CreateGameObject("GameResources").AddComponent<GameResources>(std::move(worlds));
        content::AddGameManager(scene);
        money = &scene.CreateGameObject("MoneyManager").AddComponent<MoneyManager>(moneyData);
    }

    // Makes a definition with one level for each cost and the same reward at every level. The
    // returned reference stays good while more are added, because the definitions live in a deque
    // and the sites keep pointers to them.
    BuildingDataSO& Definition(BuildingElementTypeEnum type, const std::vector<Cost>& levels,
                               int reward = 0) {
        BuildingDataSO& data = definitions.emplace_back();
        data.buildingElementTypeEnum = type;
        for (const Cost& cost : levels) {
            BuildingDataSO::BuildingLevelData& level = data.levelDatas.emplace_back();
            level.moneyReward = reward;
            for (const auto& [resource, amount] : cost)
                level.resourceCost.resourcesNeeds.push_back(
                    {resource == ResourceTypeEnum::Wood ? &wood : &stone, amount});
        }
        return data;
    }

    // Loads a world, sets its buildings up and wakes it, as the game manager does.
    void Enter(int index) {
        World::Load(index);
        // The ports go in before Setup, so it can already use them. They are copied: a port
        // changed in the fixture later does not reach this manager.
        manager()->ports = ports;
        manager()->Setup();
        // Sent last, so the listeners find a manager whose levels and chain position are already
        // loaded.
        GameManager::Instance->WorldAwakeBegin.Invoke(*World::Current);
    }
    void Run(double seconds) { runner.RunFor(seconds); }

    BuildingManager* manager() const { return BuildingManager::Current(); }
    ReservesManager* reserves() const { return World::Current->heartholdWorldInstance()->reservesManager(); }
    // Takes the position in `sites`, not the building ID; a position out of range throws.
    BuildingElement& element(std::size_t site) const { return *manager()->buildingElements.at(site); }
    Reserve& reserve(ResourceTypeEnum type) const { return *reserves()->GetReserveByType(type); }

    // Declared before the engine, as are the resources, inventories and definitions. Members are
    // destroyed in reverse order, so the engine goes first and its scene never outlives the data
    // it points at.
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    ResourceDataSO wood{ResourceTypeEnum::Wood, "Wood", "Wood"};
    ResourceDataSO stone{ResourceTypeEnum::Stone, "Stone", "Stone"};
    ResourceDataInventorySO woodReserve{&wood, "_RESERVE_WOOD"};
    ResourceDataInventorySO stoneReserve{&stone, "_RESERVE_STONE"};
    ResourceDataInventorySO deliveryWood{&wood, "_BUILDREQUEST_WOOD"};
    ResourceDataInventorySO deliveryStone{&stone, "_BUILDREQUEST_STONE"};
    std::deque<BuildingDataSO> definitions;
    std::vector<TestSite> sites;
    std::vector<std::size_t> chain;  ///< site of each request
    FakeVillagers villagers;
    // Only the villagers are connected by default. A test that needs map rings sets `mapAreas`
    // before it enters a world.
    BuildingPorts ports{&villagers};
    MoneyData moneyData{0, "Money", 0};
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    MemoryAnalyticsService* analytics = nullptr;
    MoneyManager* money = nullptr;

private:
    void BuildWorld(engine::GameObject& root, int index) {
        engine::Scene& scene = root.scene();
        root.AddComponent<World>(index, "World");
        auto& registry = root.AddComponent<HeartholdWorldInstance>();
        engine::GameObject& managers = scene.CreateGameObject("Buildings", &root.transform());
        auto& buildings = managers.AddComponent<BuildingManager>();
        auto& stores = managers.AddComponent<ReservesManager>();
        // Both managers are registered with the world instance; reserves() finds its manager
        // through it.
        registry.SetBuildingManager(buildings);
        registry.SetReservesManager(stores);
        // These count what was delivered for a request, separately from the stock in the reserves.
        buildings.myResourcesDataInventorySos = {&deliveryWood, &deliveryStone};
        for (const TestSite& plan : sites) {
            engine::GameObject& site = scene.CreateGameObject("Site", &managers.transform());
            site.transform().SetLocalPosition(plan.position);
            auto& element = site.AddComponent<BuildingElement>();
            element.buildingData = plan.definition;
            element.startLevel = plan.startLevel;
            element.buildingID = plan.buildingID;
            element.unconstructedGameobject = scene.CreateGameObject("Unbuilt", &site.transform());
            engine::GameObject& built = scene.CreateGameObject("Built", &site.transform());
            element.constructedGameobject = built;
            // The level objects below are children of the built object, so hiding it hides them
            // too.
            element.constructedTransformParent = built;
            // One object for each level in the table, so a level reached has its own object to
            // show.
            for (int level = 0; level < plan.definition->LevelCount(); ++level)
                element.constructedLevelGameobjects.emplace_back(
                    scene.CreateGameObject("Level", &built.transform()));
            element.targetLocationObject = scene.CreateGameObject("Marker", &site.transform());
            element.myBuildingElementCanvas = PriceBoard(site);
            // Added in the order of `sites`, which is what lets element() and `chain` use the same
            // numbers.
            buildings.buildingElements.emplace_back(element);
            if (plan.definition->BuildingElementType() == BuildingElementTypeEnum::Fireplace)
                buildings.firecampBuilding = element;
            if (!plan.capacities.empty())
                AddReserve(site, plan, stores);
        }
        // Runs after all sites exist, because each request looks its element up by position. A
        // number without a site throws here.
        for (std::size_t site : chain)
            buildings.requests.push_back({buildings.buildingElements.at(site), 1});
    }

    BuildingElementCanvas& PriceBoard(engine::GameObject& site) {
        engine::Scene& scene = site.scene();
        engine::GameObject& board = scene.CreateGameObject("Board", &site.transform());
        auto& canvas = board.AddComponent<BuildingElementCanvas>();
        canvas.completedBadge = scene.CreateGameObject("Badge", &board.transform());
        // Each pair joins a row of the board with the inventory it shows, so both rows are built
        // by the same code.
        for (auto [row, shown] :
             {std::pair{&canvas.woodUnitCanvas, &woodReserve}, {&canvas.stoneUnitCanvas, &stoneReserve}}) {
            auto& unit =
                scene.CreateGameObject("Row", &board.transform()).AddComponent<BuildingElementUnitCanvas>();
            unit.myResourcesDataInventorySo = shown;
            *row = unit;
        }
        return canvas;
    }

    // Turns a site into a reserve and registers it in the Wood or Stone place of the reserves
    // manager.
    void AddReserve(engine::GameObject& site, const TestSite& plan, ReservesManager& stores) {
        // Anything that is not a WoodReserve is treated as Stone, so capacities belong only on
        // sites of the two reserve kinds.
        const bool isWood = plan.definition->BuildingElementType() == BuildingElementTypeEnum::WoodReserve;
        auto& reserve = site.AddComponent<Reserve>();
        // The stock is the fixture's own inventory, which is how a test can fill or read it
        // without going through the world.
        reserve.myResourcesDataInventorySo = isWood ? &woodReserve : &stoneReserve;
        reserve.capacities = plan.capacities;
        engine::GameObject& zone = site.scene().CreateGameObject("DropZone", &site.transform());
        zone.AddComponent<engine::SphereCollider>(2.0f).SetTrigger(true);
        reserve.myResourceCollector = zone.AddComponent<ResourceCollector>();
        engine::GameObject& stock = site.scene().CreateGameObject("Stock", &site.transform());
        // The view and its drop zone are built in full, with text, image and panel, so that the
        // reserve has every part it refers to.
        auto& view = stock.AddComponent<ReserveResourcesViewUnit>();
        view.resourceAmountText = stock.AddComponent<engine::Text>();
        view.panelImage = stock.AddComponent<engine::Image>();
        view.fullGameobjectPanel = site.scene().CreateGameObject("Full", &stock.transform());
        reserve.woodReserveResourcesViewUnit = view;
        (isWood ? stores.myWoodReserve : stores.myStoneReserve) = reserve;
    }
};

}  // namespace game
