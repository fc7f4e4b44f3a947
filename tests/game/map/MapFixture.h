#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameManagerWiring.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/ResourceDataSO.h"
#include "game/map/DynamicMapElementSetter.h"
#include "game/map/HarvestableObject.h"
#include "game/map/HarvestingCanvas.h"
#include "game/map/MapManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/MemoryAnalyticsService.h"
#include "game/services/StudioAnalytics.h"

namespace game {

// Stands in for the navigation obstacle: only its enabled flag matters to a harvestable.
class TestObstacle : public engine::Component {};

// A fireplace at the origin whose level and reach the test sets.
class TestFireplace : public FireplacePort {
public:
    int GetCurrentLevel() const override { return level; }
    bool InFireRadius(const engine::Vec3& position) const override { return glm::length(position) <= radius; }
    engine::Event<>& FireUpgradeHook() override { return upgraded; }

    int level = 0;
    float radius = 0.0f;
    engine::Event<> upgraded;
};

// A villager's harvesting side: it targets one object and unlinks when that object runs out.
class TestVillager : public HarvestingVillager {
public:
    bool IsThisObjectBeingHarvested(const HarvestableObject& object) const override {
        return harvesting && target == &object;
    }
    void HarvestableObjectUnlink(HarvestableObject& object) override {
        ++unlinkCalls;
        object.RemoveVillagerLink(*this);
    }

    HarvestableObject* target = nullptr;
    bool harvesting = false;
    int unlinkCalls = 0;
};

// World 2 of a game, with the save document, the analytics emitter and the world registry. The game
// manager is there for the world events but loads nothing: the world is current before its first tick.
class MapTest : public ::testing::Test {
protected:
    static constexpr int kWorld = 2;

    void SetUp() override {
        engine::Scene& scene = engine.scene();
        scene.SetPrefs(prefs.get());
        scene.CreateGameObject("SaveManager").AddComponent<SaveManager>("test");
        auto sink = std::make_unique<MemoryAnalyticsService>();
        analytics = sink.get();
        scene.CreateGameObject("StudioAnalytics").AddComponent<StudioAnalytics>(std::move(sink));
        content::AddGameManager(scene);
        const engine::Template world("World", [](engine::GameObject& root) {
            root.AddComponent<World>(kWorld, "Test");
            root.AddComponent<HeartholdWorldInstance>();
        });
        worldRoot = &scene.Instantiate(world);
    }

    // A harvestable as the map's templates make one: a collider, an obstacle and its stages, and
    // the progress canvas.
    // Without `ownCanvas` it borrows one from its map's pool.
    static engine::Template Harvestable(HarvestableObjectTypeEnum type, const ResourceDataSO& resource,
                                        int stages, int initialAmount, float harvestingTime,
                                        bool ownCanvas = true) {
        return engine::Template("Harvestable", [=, &resource](engine::GameObject& root) {
            engine::Scene& scene = root.scene();
            auto& object = root.AddComponent<HarvestableObject>();
            object.harvestableObjectType = type;
            object.resourceData = &resource;
            object.initialAmount = initialAmount;
            object.harvestingTime = harvestingTime;
            object.myCollider =
                engine::Handle<engine::Collider>(root.AddComponent<engine::SphereCollider>(0.5f));
            object.myNavigationObstacle =
                engine::Handle<engine::Component>(root.AddComponent<TestObstacle>());
            object.visualStages.count = stages;
            if (ownCanvas) {
                engine::GameObject& holder = scene.CreateGameObject("Canvas", &root.transform());
                object.MyHarvestingCanvas = engine::Handle<HarvestingCanvas>(BuildCanvas(holder));
            }
        });
    }
    // The progress canvas: a pivot with the icon, and the progress ring with its fill.
    static HarvestingCanvas& BuildCanvas(engine::GameObject& holder) {
        engine::Scene& scene = holder.scene();
        auto& canvas = holder.AddComponent<HarvestingCanvas>();
        engine::GameObject& pivot = scene.CreateGameObject("Pivot", &holder.transform());
        canvas.pivot = engine::Handle<engine::GameObject>(pivot);
        canvas.harvestIconImage = engine::Handle<engine::Image>(pivot.AddComponent<engine::Image>());
        engine::GameObject& progress = scene.CreateGameObject("Progress", &pivot.transform());
        canvas.harvestingProgressUI = engine::Handle<engine::Canvas>(progress.AddComponent<engine::Canvas>());
        canvas.harvestingProgressFill = engine::Handle<engine::Image>(progress.AddComponent<engine::Image>());
        return canvas;
    }
    engine::Template Tree(int stages = 3, int initialAmount = 99, float harvestingTime = 99.0f) const {
        return Harvestable(HarvestableObjectTypeEnum::Tree, wood, stages, initialAmount, harvestingTime);
    }

    // A harvestable of world 2 set up by hand, outside any map.
    HarvestableObject& SetUpAlone(const engine::Template& recipe, int areaIndex = 0, int index = 0) {
        auto& object =
            *engine.scene()
                 .Instantiate(recipe, engine::Vec3(0.0f), engine::kIdentityRotation, &worldRoot->transform())
                 .GetComponent<HarvestableObject>();
        object.SetData(kWorld, areaIndex, index);
        return object;
    }

    static std::vector<MapAreaStructure> Rings(const std::vector<float>& radii, int trees = 8) {
        std::vector<MapAreaStructure> areas;
        for (std::size_t i = 0; i < radii.size(); ++i) {
            MapAreaStructure area;
            area.activeRadius = radii[i];
            area.treeCount = trees;
            area.resourcePerTree = 4 + static_cast<int>(i);
            area.harvestingTimeTree = 2.0f + static_cast<float>(i);
            areas.push_back(area);
        }
        return areas;
    }

    // A map in the world, generated at the next frame from the fireplace's level.
    MapManager& AddMap(std::vector<MapAreaStructure> areas, const engine::Template& tree) {
        engine::GameObject& holder = engine.scene().CreateGameObject("Map", &worldRoot->transform());
        auto& map = holder.AddComponent<MapManager>(std::move(areas), tree);
        map.fireplace = &fire;
        // The slice is wall-clock time: a generous one keeps "fits in one frame" true on a loaded
        // machine or under the sanitizers. Tests of the slicing itself set their own.
        map.generationTimeSlice = 60.0;
        return map;
    }

    SaveContainer& save() { return *SaveManager::saveContainer(); }
    // The record as the stored document holds it, or -1 without one.
    int StoredAmount(HarvestableObjectTypeEnum type, int area, int index) const {
        const auto stored =
            SaveContainer::FromJson(prefs->GetString(SaveContainer::kStorageKey), {}, nullptr);
        if (!stored)
            return -1;
        const HarvestableData* record =
            stored->progression.harvestableDataDict.Find(HarvestableData::KeyOf(type, kWorld, area, index));
        return record ? record->amountOfResourceLeft : -1;
    }

    ResourceDataSO wood{ResourceTypeEnum::Wood, "Wood", "Wood"};  // content outlives the scene
    ResourceDataSO stone{ResourceTypeEnum::Stone, "Stone", "Stone"};
    TestFireplace fire;
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    MemoryAnalyticsService* analytics = nullptr;
    engine::GameObject* worldRoot = nullptr;
};

}  // namespace game
