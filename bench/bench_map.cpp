// The map of world 1: generating its rings when the world starts, asking which ring a point is in,
// and the forced save that follows every harvest hit once every harvestable has its record.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "content/MapSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/map/HarvestableObject.h"
#include "game/map/MapManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/MemoryAnalyticsService.h"

namespace {

using Clock = std::chrono::steady_clock;

const content::GameContent& Content() {
    static const content::GameContent loaded = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
    return loaded;
}

const game::MapDefinition& World1Map() {
    return *Content().worlds.at(0).map;
}

// The whole game on a store, run up to the frame before the map's first tick.
class Game {
public:
    explicit Game(engine::Prefs& prefs) : content_(content::LoadGameContent(HEARTHOLD_CONTENT_DIR)) {
        engine_.scene().SetPrefs(&prefs);
        content::BuildGameScene(engine_.scene(), content_,
                                {"bench", std::make_unique<game::MemoryAnalyticsService>()});
        while (!game::MapManager::Instance)
            runner_.RunFrames(1);
    }

    // Runs frames until the map is complete; returns the seconds spent inside those frames.
    double GenerateMap() {
        double seconds = 0.0;
        while (!map().generationCompleted()) {
            const auto start = Clock::now();
            runner_.RunFrames(1);
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
        return seconds;
    }

    game::MapManager& map() const { return *game::MapManager::Instance; }
    engine::Scene& scene() { return engine_.scene(); }

private:
    content::GameContent content_;
    engine::Engine engine_;
    engine::HeadlessRunner runner_{engine_};
};

void BM_GenerateWorld1FromLevel0(benchmark::State& state) {
    std::size_t trees = 0;
    for (auto _ : state) {
        auto prefs = engine::Prefs::InMemory();
        Game game(*prefs);
        state.SetIterationTime(game.GenerateMap());
        trees = 0;
        for (const auto& area : game.map().mapAreas)
            trees += area.spawnedTrees.size();
    }
    state.counters["trees"] = static_cast<double>(trees);
}
BENCHMARK(BM_GenerateWorld1FromLevel0)->UseManualTime()->Unit(benchmark::kMillisecond);

// Baseline: the same trees made from the same template at given places, with no placement rules,
// no save records and no set-up.
void BM_BaselineInstantiateWorld1Trees(benchmark::State& state) {
    const engine::Template tree = content::TreeTemplate(World1Map());
    std::size_t count = 0;
    for (const auto& area : World1Map().mapAreas)
        count += static_cast<std::size_t>(area.treeCount);
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Engine engine;
            engine::GameObject& parent = engine.scene().CreateGameObject("Trees");
            state.ResumeTiming();
            for (std::size_t i = 0; i < count; ++i) {
                const float at = static_cast<float>(i);
                engine.scene().Instantiate(tree, engine::Vec3(at, 0.0f, -at), engine::kIdentityRotation,
                                           &parent.transform());
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BaselineInstantiateWorld1Trees)->Unit(benchmark::kMillisecond);

// Points spread over the whole map and a little beyond, so every ring and the fall-back are asked.
std::vector<engine::Vec3> SamplePoints() {
    std::vector<engine::Vec3> points;
    for (int i = 0; i < 1024; ++i) {
        const float angle = 0.61803398875f * static_cast<float>(i) * 6.2831853f;
        const float radius = 75.0f * static_cast<float>(i % 97) / 96.0f;
        points.emplace_back(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
    }
    return points;
}

void BM_GetIndexOfAreaForPosition(benchmark::State& state) {
    engine::Engine engine;
    auto& map = engine.scene().CreateGameObject("Map").AddComponent<game::MapManager>(World1Map().mapAreas,
                                                                                      engine::Template());
    const std::vector<engine::Vec3> points = SamplePoints();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.GetIndexOfAreaForPosition(points[i++ & 1023]));
    }
}
BENCHMARK(BM_GetIndexOfAreaForPosition);

// Baseline: the distance from the origin alone, which every answer needs.
void BM_BaselineDistanceFromOrigin(benchmark::State& state) {
    const std::vector<engine::Vec3> points = SamplePoints();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(glm::length(points[i++ & 1023]));
}
BENCHMARK(BM_BaselineDistanceFromOrigin);

// World 1 generated in full: every tree and stone has its record. Hands out the next harvestable
// with something left, round the map; null once all are empty.
class TouchedWorld1 {
public:
    explicit TouchedWorld1(engine::Prefs& prefs) : game_(prefs) {
        game_.GenerateMap();
        for (const auto& placed : game_.map().placedHarvestables)
            harvestables_.push_back(placed.object);
        for (const auto& area : game_.map().mapAreas) {
            for (const auto& tree : area.spawnedTrees)
                harvestables_.push_back(tree);
        }
        villager_ = &game_.scene().CreateGameObject("Villager").transform();
    }

    std::size_t records() const {
        return game::SaveManager::saveContainer()->progression.harvestableDataDict.size();
    }
    engine::Transform& villager() { return *villager_; }
    engine::Scene& scene() { return game_.scene(); }

    game::HarvestableObject* Next() {
        for (std::size_t tried = 0; tried < harvestables_.size(); ++tried) {
            game::HarvestableObject* object = harvestables_[next_++ % harvestables_.size()].get();
            if (object && object->CurrentAmount() > 0)
                return object;
        }
        return nullptr;
    }

private:
    Game game_;
    std::vector<engine::Handle<game::HarvestableObject>> harvestables_;
    engine::Transform* villager_ = nullptr;
    std::size_t next_ = 0;
};

// One hit, which writes the whole document to the store, and the store's commit at the frame's end.
void HitAndSave(benchmark::State& state, engine::Prefs& prefs) {
    constexpr int kHitsBetweenFrames = 64;
    int hits = 0;
    auto world = std::make_unique<TouchedWorld1>(prefs);
    state.counters["records"] = static_cast<double>(world->records());
    for (auto _ : state) {
        game::HarvestableObject* target = world->Next();
        if (!target) {
            // Everything is cut down: a fresh world, off the clock.
            state.PauseTiming();
            world.reset();
            prefs.DeleteAll();
            prefs.Commit();
            world = std::make_unique<TouchedWorld1>(prefs);
            target = world->Next();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(target->HarvestResource(world->villager(), 1));
        prefs.Commit();
        if (++hits % kHitsBetweenFrames == 0) {
            // Frames run between hits in play: let the hit animations end, off the clock, so that
            // the live tweens stay as few as in a busy game.
            state.PauseTiming();
            world->scene().tweens().Update(1.0, 1.0);
            state.ResumeTiming();
        }
    }
}

void BM_HitWithForcedSave_MemoryStore(benchmark::State& state) {
    auto prefs = engine::Prefs::InMemory();
    HitAndSave(state, *prefs);
}
BENCHMARK(BM_HitWithForcedSave_MemoryStore)->Unit(benchmark::kMicrosecond);

void BM_HitWithForcedSave_FileStore(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "hearthold-bench-map";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        auto store = engine::Prefs::OpenFile(dir / "prefs.sqlite3");
        HitAndSave(state, *store.prefs);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HitWithForcedSave_FileStore)->Unit(benchmark::kMicrosecond);

// Baseline: the forced save alone, the same document, no hit.
void BM_BaselineForcedSaveOnly_MemoryStore(benchmark::State& state) {
    auto prefs = engine::Prefs::InMemory();
    TouchedWorld1 world(*prefs);
    for (auto _ : state)
        game::SaveManager::Save(true);
}
BENCHMARK(BM_BaselineForcedSaveOnly_MemoryStore)->Unit(benchmark::kMicrosecond);

}  // namespace
