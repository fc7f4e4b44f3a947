// The economy's own costs: the compact money text (written at every coin that lands), an inventory
// change (key formed and stored at every harvest stroke), and frames with coins in flight, each
// beside a baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameResources.h"
#include "game/core/World.h"
#include "game/economy/CoinsPool.h"
#include "game/economy/ItemUISetter.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/economy/UnitConversion.h"

namespace {

// Amounts of very different size, from zero to one beyond the range of a 32-bit int, so that the
// average does not rest on a single length of number.
const std::vector<float> kAmounts = {0.0f, 7.0f, 999.0f, 1250.0f, 1450.0f, 38'210.0f, 2'000'000.0f, 3.4e9f};

void BM_ConvertNumber(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        // The index runs round the eight amounts, one per pass, and the baseline below takes them
        // in the same order.
        benchmark::DoNotOptimize(game::UnitConversion::ConvertNumber(kAmounts[i++ % kAmounts.size()]));
    }
}
BENCHMARK(BM_ConvertNumber);

// The same amounts through the standard library, which writes six decimals and no short form.
void BM_BaselineToString(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(std::to_string(kAmounts[i++ % kAmounts.size()]));
}
BENCHMARK(BM_BaselineToString);

// A scene with world 0 current, as inventories need.
struct OneWorld {
    // The order matters: the store is attached first, then GameResources receives the list of
    // world templates, and only then is world 0 loaded.
    OneWorld() {
        engine.scene().SetPrefs(prefs.get());
        std::vector<engine::Template> worlds;
        worlds.emplace_back("World0",
                            [](engine::GameObject& root) { root.AddComponent<game::World>(0, "World"); });
        engine.scene().CreateGameObject("GameResources").AddComponent<game::GameResources>(std::move(worlds));
        game::World::Load(0);
    }
    // Declared before the engine and therefore destroyed after it, because the scene keeps a bare
    // pointer to the store.
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    engine::Engine engine;
};

void BM_InventoryAddResource(benchmark::State& state) {
    OneWorld world;
    const game::ResourceDataSO wood{game::ResourceTypeEnum::Wood, "Wood", "Wood"};
    // The inventory is given the address of `wood`, which is declared first so that it outlives
    // the inventory.
    game::ResourceDataInventorySO inventory{&wood, "_VillagerWood"};
    for (auto _ : state)
        inventory.AddResource(1);
}
BENCHMARK(BM_InventoryAddResource);

// Writes under a ready-made key, with a new value each pass. What BM_InventoryAddResource costs
// beyond this is the inventory's own work, such as forming its key.
void BM_BaselinePrefsSetInt(benchmark::State& state) {
    OneWorld world;
    int value = 0;
    for (auto _ : state)
        world.prefs->SetInt("0_VillagerWood", ++value);
}
BENCHMARK(BM_BaselinePrefsSetInt);

// Frames with `range(0)` coins thrown again as soon as the last one lands, gliding to a counter
// under a camera, so that every step of the flight runs.
void BM_FrameWithCoinsInFlight(benchmark::State& state) {
    const int coins = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    game::MoneyData money{0, "Money", 0};
    scene.CreateGameObject("MoneyManager").AddComponent<game::MoneyManager>(money);
    engine::GameObject& eye = scene.CreateGameObject("Camera");
    // The camera stands above and behind the origin and looks at it, so the coins thrown from one
    // unit above the origin are in front of it.
    eye.transform().SetPosition(engine::Vec3(0, 12, -10));
    eye.transform().LookAt(engine::Vec3(0.0f));
    eye.AddComponent<engine::Camera>();
    auto& canvas = scene.CreateGameObject("Canvas").AddComponent<engine::Canvas>();
    auto& icon = scene.CreateGameObject("Icon", &canvas.transform()).AddComponent<engine::RectTransform>();
    scene.Instantiate(engine::Template("Counter", [&](engine::GameObject& object) {
        object.AddComponent<game::ItemUISetter>(money, true).iconRect = icon;
    }));
    // Each coin gets a rigid body and a small sphere collider, so the physics step is part of the
    // measured frame.
    const engine::Template coin("Coin", [](engine::GameObject& object) {
        object.AddComponent<engine::Rigidbody>();
        object.AddComponent<engine::SphereCollider>(0.1f);
    });
    // Filled in by the template's lambda, so it may be used only after the Instantiate call below
    // has run it.
    game::CoinsPool* pool = nullptr;
    scene.Instantiate(engine::Template("Coins", [&](engine::GameObject& object) {
        pool = &object.AddComponent<game::CoinsPool>(coin, 5u);
        // Sets the pool's size to the number of coins in each throw. The loop's test for an idle
        // pool relies on the two being equal.
        pool->poolCount = coins;
    }));
    engine::GameObject& thrower = scene.CreateGameObject("Thrower");
    engine::HeadlessRunner runner(engine);
    for (auto _ : state) {
        // A new throw waits until the whole pool is idle: with 20 coins, 19 idle ones are not
        // enough. The average therefore covers entire flights, including the frames at the end in
        // which only a few coins are still moving.
        if (pool->idleCount() == static_cast<std::size_t>(coins)) {
            pool->SpawnCoinsAt(engine::Vec3(0, 1, 0), 100, coins, engine::Vec3(0, 1, 0), thrower.transform(),
                               2.0f, 4.0f);
        }
        runner.RunFrames(1);
    }
}
BENCHMARK(BM_FrameWithCoinsInFlight)->Arg(20)->Unit(benchmark::kMicrosecond);

// A frame of an engine with an empty scene; the difference from the figure above is what the
// coins, camera, canvas and managers add.
void BM_BaselineEmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::HeadlessRunner runner(engine);
    for (auto _ : state)
        runner.RunFrames(1);
}
BENCHMARK(BM_BaselineEmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
