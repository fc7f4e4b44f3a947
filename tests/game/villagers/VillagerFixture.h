#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "content/VillagerContent.h"
#include "engine/anim/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "game/map/HarvestableObject.h"
#include "game/map/MapManager.h"
#include "game/progression/UpgradeData.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerAnimatorController.h"
#include "game/villagers/VillagerHarvestingSystem.h"
#include "game/villagers/VillagerMovement.h"
#include "game/villagers/VillagerVisualSystem.h"
#include "game/villagers/VillagersManager.h"
#include "tests/game/buildings/BuildingWorldFixture.h"

namespace game {

// The fire at the origin, reaching `radius`.
class VillagerTestFire : public FireplacePort {
public:
    int GetCurrentLevel() const override { return 0; }
    bool InFireRadius(const engine::Vec3& position) const override { return glm::length(position) <= radius; }
    engine::Event<>& FireUpgradeHook() override { return upgraded; }

    float radius = 100.0f;
    engine::Event<> upgraded;
};

// A world with a Wood reserve (site 0) and a Stone reserve (site 1), a map whose rings the test
// fills with trees by hand, a population, and villagers made from the game's own template. There is
// no walkable mesh: villagers stand where they are put and arrive at once.
class VillagerTest : public BuildingWorldTest {
protected:
    static constexpr int kResourceLayer = 8;

    // Enters the world with the reserves at these levels and `areas` empty rings.
    void EnterWorld(int woodReserveLevel = 1, int stoneReserveLevel = 1, std::size_t areas = 2) {
        using Type = BuildingElementTypeEnum;
        sites = {{&Definition(Type::WoodReserve, {{{ResourceTypeEnum::Wood, 1}}}),
                  woodReserveLevel,
                  0,
                  {50},
                  engine::Vec3(40, 0, 0)},
                 {&Definition(Type::StoneReserve, {{{ResourceTypeEnum::Wood, 1}}}),
                  stoneReserveLevel,
                  0,
                  {50},
                  engine::Vec3(-40, 0, 0)}};
        Enter(0);
        engine::Scene& scene = engine.scene();
        engine::GameObject& root = World::Current->gameObject();
        std::vector<MapAreaStructure> rings(areas);
        for (std::size_t i = 0; i < areas; ++i)
            rings[i].activeRadius = 20.0f * static_cast<float>(i + 1);
        map = &scene.CreateGameObject("Map", &root.transform())
                   .AddComponent<MapManager>(std::move(rings), engine::Template());
        map->fireplace = &fire;
        population = &scene.CreateGameObject("Villagers", &root.transform()).AddComponent<VillagersManager>();
        World::Current->heartholdWorldInstance()->SetVillagersManager(*population);

        speed = Track("TestSpeed", 5.0f);
        capacity = Track("TestCapacity", 10.0f);
        settings.speedUpgrade = speed.get();
        settings.capacityUpgrade = capacity.get();
        settings.resourceLayer = engine::LayerBit(kResourceLayer);
        settings.strokeLength = kStroke;
        settings.animator = BuildVillagerAnimatorController(settings.strokeLength, settings.hitTime);
        runner.RunFrames(2);  // the map clears its rings when it generates them
    }

    // The villagers listen to the upgrade tracks, which the test owns: they go first.
    void TearDown() override {
        if (World::Current)
            engine.scene().Destroy(World::Current->gameObject());
        runner.RunFrames(1);
    }

    // A villager of a new kind, set up (or only made) at `at`.
    Villager& AddVillager(const engine::Vec3& at = engine::Vec3(0.0f), bool setUp = true) {
        content::VillagerKindContent& kind = kinds.emplace_back();
        kind.id = std::to_string(kinds.size());
        kind.data.eventName = "Villager_" + kind.id;
        kind.inventories = {ResourceDataInventorySO(&wood, "_V" + kind.id + "_WOOD"),
                            ResourceDataInventorySO(&stone, "_V" + kind.id + "_STONE")};
        kind.data.VillagerTemplate = content::VillagerTemplate(settings, kind);
        population->_villagerDataSos.push_back(&kind.data);
        if (setUp) {
            population->SpawnVillager(kind.data, at);
            return *population->Villagers().back();
        }
        Villager& made = *population->AddVillager(kind.data, at);
        made.Init();
        return made;
    }

    // A harvestable in ring `area` (a tree joins the ring's list), on the harvestables' layer.
    HarvestableObject& AddHarvestable(std::size_t area, const engine::Vec3& at, int amount = 5,
                                      float harvestingTime = 5.0f, bool tree = true) {
        engine::GameObject& object =
            engine.scene().CreateGameObject(tree ? "Tree" : "Stone", &map->transform());
        object.SetLayer(kResourceLayer);
        object.transform().SetPosition(at);
        auto& harvestable = object.AddComponent<HarvestableObject>();
        harvestable.harvestableObjectType =
            tree ? HarvestableObjectTypeEnum::Tree : HarvestableObjectTypeEnum::Stone;
        harvestable.resourceData = tree ? &wood : &stone;
        harvestable.initialAmount = amount;
        harvestable.harvestingTime = harvestingTime;
        harvestable.myCollider =
            engine::Handle<engine::Collider>(object.AddComponent<engine::SphereCollider>(0.5f));
        harvestable.SetData(0, static_cast<int>(area), next_++);
        if (tree)
            map->mapAreas.at(area).spawnedTrees.emplace_back(harvestable);
        return harvestable;
    }

    static ResourceDataInventorySO& Carried(const Villager& villager, ResourceTypeEnum type) {
        return *villager.GetResourceInventoryData(type);
    }
    static VillagerHarvestingSystem& Harvesting(const Villager& villager) {
        return *villager.GetVillagerHarvestingSystem();
    }
    static engine::Animator& AnimatorOf(const Villager& villager) {
        return *villager.GetVillagerVisualSystem()->Animator();
    }

    static constexpr float kStroke = 0.8f;

    MapManager* map = nullptr;
    VillagersManager* population = nullptr;
    VillagerTestFire fire;
    content::VillagerSettings settings;
    std::deque<content::VillagerKindContent> kinds;
    std::unique_ptr<UpgradeData> speed;
    std::unique_ptr<UpgradeData> capacity;

private:
    std::unique_ptr<UpgradeData> Track(const std::string& name, float value) {
        auto track = std::make_unique<UpgradeData>();
        track->floatScriptableDataName = name;
        track->priceIntDataName = name + "Price";
        track->playerPrefName = name;
        track->ugradeLevels = {{value, 0}};
        track->Bind(engine.scene());
        track->Init();
        return track;
    }

    int next_ = 0;
};

}  // namespace game
