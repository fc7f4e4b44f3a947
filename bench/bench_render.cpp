// A frame of world 1 drawn off-screen at 1280 x 720 on whatever GL the machine has (llvmpipe on
// CI): at its start, and with its full village (every building at its last level, every villager
// out, the fire at its widest). Counters per frame: draw calls, triangles, objects drawn, and the
// frames a second the whole frame allows. The CPU side alone (gathering and uploading, no waiting
// for the drawing) is measured beside it as the baseline the full frame is read against.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <epoxy/gl.h>

#include "bench/support/OffscreenContext.h"
#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "content/WorldLook.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/World.h"
#include "game/persistence/SaveManager.h"
#include "game/services/MemoryAnalyticsService.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};

// Raises every building of world 1 to its last level in the saved game, so that the next launch
// opens on the finished village.
void BuildEverything(const std::shared_ptr<engine::Prefs>& prefs, content::GameContent& content) {
    engine::Engine engine;
    engine.scene().SetPrefs(prefs.get());
    content::BuildGameScene(engine.scene(), content,
                            {"bench", std::make_unique<game::MemoryAnalyticsService>()});
    engine::HeadlessRunner(engine).RunFor(1.0);
    game::BuildingManager* buildings = game::BuildingManager::Current();
    if (!buildings)
        return;
    for (const auto& handle : buildings->buildingElements) {
        game::BuildingElement* element = handle.get();
        if (!element || !element->GetData())
            continue;
        const int last = element->useUniqueBuildingParameters ? 1 : element->GetData()->LevelCount();
        while (element->GetLevel() < last)
            element->Upgrade();
    }
    prefs->SetInt(game::BuildingManager::CurrentRequestKey(), static_cast<int>(buildings->requests.size()));
    game::SaveManager::Save(true);
    engine.Quit();
}

// World 1 a few seconds after a launch, dressed and with its camera fitted to the picture.
struct WorldOne {
    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
    std::unique_ptr<engine::Engine> engine;

    explicit WorldOne(bool fullVillage) {
        if (fullVillage)
            BuildEverything(prefs, content);
        engine = std::make_unique<engine::Engine>();
        engine->scene().SetPrefs(prefs.get());
        content::BuildGameScene(engine->scene(), content,
                                {"bench", std::make_unique<game::MemoryAnalyticsService>()});
        engine->scene().CreateGameObject("WorldLook").AddComponent<content::WorldLook>();
        // Long enough for every house to have sent its villager out.
        engine::HeadlessRunner(*engine).RunFor(fullVillage ? 8.0 : 1.0);
        if (engine::Camera* camera = engine->scene().mainCamera())
            camera->viewport = engine::Vec2(kSize);
    }
};

void Report(benchmark::State& state, const engine::RenderStats& stats) {
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["objects"] = static_cast<double>(stats.objects);
}

void RenderWorldOne(benchmark::State& state, bool fullVillage, bool waitForPixels) {
    const auto context = bench::MakeOffscreenContext(state, kSize);
    if (!context)
        return;
    WorldOne world(fullVillage);
    engine::SceneRenderer renderer(bench::ShaderDirectory());
    const engine::OffscreenTarget target(kSize);
    target.Bind();
    engine::RenderStats stats;
    for (auto _ : state) {
        stats = renderer.Render(world.engine->scene(), kSize);
        if (waitForPixels) {
            glFinish();
        } else {
            glFlush();
        }
    }
    glFinish();
    Report(state, stats);
    if (waitForPixels)
        state.counters["frames_per_second"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The whole frame as the player waits for it: CPU work and the drawing itself.
void BM_RenderWorldOneFrame(benchmark::State& state) {
    RenderWorldOne(state, false, true);
}
BENCHMARK(BM_RenderWorldOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFullVillageFrame(benchmark::State& state) {
    RenderWorldOne(state, true, true);
}
BENCHMARK(BM_RenderFullVillageFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the same calls without waiting for the pixels; its CPU time is the renderer's own
// share of the frame.
void BM_RenderFullVillageSubmitOnly(benchmark::State& state) {
    RenderWorldOne(state, true, false);
}
BENCHMARK(BM_RenderFullVillageSubmitOnly)->Unit(benchmark::kMillisecond);

}  // namespace
