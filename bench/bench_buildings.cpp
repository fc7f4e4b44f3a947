// The build chain and reserves in world 1 of the shipped content: a game frame in which a villager
// unloads into the Wood reserve (the stored count, the build-button refresh, the display and the
// drop-zone replay) against an idle frame of the same game, and the two queries the build button
// and the completion display make.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/World.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "tests/support/GameHarness.h"

namespace {

using testing_support::GameHarness;

// One villager's inventories, handed to the chain and to drop zones.
class OneVillager : public game::VillagerInventoriesPort {
public:
    explicit OneVillager(const content::GameContent& content)
        : wood(content.Resource(game::ResourceTypeEnum::Wood), "_BENCH_WOOD"),
          stone(content.Resource(game::ResourceTypeEnum::Stone), "_BENCH_STONE") {}
    std::vector<game::ResourceDataInventorySO*> VillagerInventories(
        game::ResourceTypeEnum type) const override {
        return {type == game::ResourceTypeEnum::Wood ? &wood : &stone};
    }
    void InventoryTaken(game::ResourceDataInventorySO&) override {}

    mutable game::ResourceDataInventorySO wood;
    mutable game::ResourceDataInventorySO stone;
};

// World 1 with its fireplace and Wood reserve built from the villager's wood.
struct BuiltGame {
    BuiltGame() : villager(game.content()) {
        game.RunFor(0.5);
        game::BuildingManager& manager = *game::BuildingManager::Current();
        manager.ports.villagers = &villager;
        for (int request = 0; request < 2; ++request) {
            villager.wood.AddResource(100);
            manager.StartCurrentRequest();
            game.RunFor(game::BuildingElement::kConstructionSeconds + 0.1);
        }
        reserve = game::World::Current->heartholdWorldInstance()->reservesManager()->GetReserveByType(
            game::ResourceTypeEnum::Wood);
        visitor = &game.scene().CreateGameObject("Villager").AddComponent<Visitor>();
    }

    struct Visitor : engine::Component {};

    GameHarness game;
    OneVillager villager;
    game::Reserve* reserve = nullptr;
    Visitor* visitor = nullptr;
};

void BM_FrameIdle(benchmark::State& state) {
    BuiltGame built;
    for (auto _ : state)
        built.game.RunFrames(1);
}
BENCHMARK(BM_FrameIdle);

void BM_FrameWithUnload(benchmark::State& state) {
    BuiltGame built;
    game::ResourceDataInventorySO* inventories[] = {&built.villager.wood, &built.villager.stone};
    for (auto _ : state) {
        built.villager.wood.AddResource(3);
        built.reserve->myResourceCollector->VillagerInteraction(*built.visitor, inventories);
        built.reserve->RemoveResource(game::ResourceTypeEnum::Wood, 3);  // keeps room for the next one
        built.game.RunFrames(1);
    }
    if (built.reserve->GetResourceCount() > built.reserve->GetCapacity())
        state.SkipWithError("reserve overfilled");
}
BENCHMARK(BM_FrameWithUnload);

void BM_CanPayCurrentRequest(benchmark::State& state) {
    BuiltGame built;
    const game::BuildingManager& manager = *game::BuildingManager::Current();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.CanPayCurrentRequest());
}
BENCHMARK(BM_CanPayCurrentRequest);

void BM_GetPercentageCompletion(benchmark::State& state) {
    BuiltGame built;
    const game::BuildingManager& manager = *game::BuildingManager::Current();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.GetPercentageCompletion());
}
BENCHMARK(BM_GetPercentageCompletion);

}  // namespace
