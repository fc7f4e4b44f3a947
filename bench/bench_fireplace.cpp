// The fire test every villager, pick-up and camera step asks: world 1 as the game builds it.
#include <benchmark/benchmark.h>

#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/buildings/FireplaceController.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/services/MemoryAnalyticsService.h"

namespace {

void BM_InFireRadius(benchmark::State& state) {
    content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
    auto prefs = engine::Prefs::InMemory();
    engine::Engine engine;
    engine.scene().SetPrefs(prefs.get());
    content::BuildGameScene(engine.scene(), content,
                            {"bench", std::make_unique<game::MemoryAnalyticsService>()});
    engine::HeadlessRunner(engine).RunFor(0.5);
    const game::FireplaceController& fire =
        *game::World::Current->heartholdWorldInstance()->fireplaceController();

    float x = 0.0f;
    for (auto _ : state) {
        x = x > 30.0f ? 0.0f : x + 0.37f;
        benchmark::DoNotOptimize(fire.InFireRadius(engine::Vec3(x, 0.0f, 5.0f)));
    }
}
BENCHMARK(BM_InFireRadius);

// The same distance test on plain numbers: what the look-ups around it cost.
void BM_BaselineDistanceTest(benchmark::State& state) {
    const engine::Vec3 centre(0.0f);
    const float radius = 12.0f;
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 30.0f ? 0.0f : x + 0.37f;
        benchmark::DoNotOptimize(glm::distance(engine::Vec3(x, 0.0f, 5.0f), centre) <= radius);
    }
}
BENCHMARK(BM_BaselineDistanceTest);

}  // namespace
