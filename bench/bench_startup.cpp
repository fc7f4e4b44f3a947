// Start-up to the first drawn frame of world 1, as a fresh launch does it once its window is open:
// load and check the content, build the game's scene, play the frames until the world stands,
// dress it, compile the shaders and draw it, waiting for the pixels. The GL context is made once
// beforehand (a window that is already open). Frames of the simulated start run as fast as the
// CPU allows, so the game's own start-up waits cost only the work they hold.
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
#include "game/core/GameManager.h"
#include "game/core/World.h"
#include "game/services/MemoryAnalyticsService.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};

void BM_StartupToFirstWorldFrame(benchmark::State& state) {
    const auto context = bench::MakeOffscreenContext(state, kSize);
    if (!context)
        return;
    const engine::OffscreenTarget target(kSize);
    const std::filesystem::path shaders = bench::ShaderDirectory();
    double simulatedFrames = 0.0;
    engine::RenderStats stats;
    for (auto _ : state) {
        auto prefs = engine::Prefs::InMemory();
        auto content =
            std::make_unique<content::GameContent>(content::LoadGameContent(HEARTHOLD_CONTENT_DIR));
        auto engine = std::make_unique<engine::Engine>();
        engine->scene().SetPrefs(prefs.get());
        content::BuildGameScene(engine->scene(), *content,
                                {"bench", std::make_unique<game::MemoryAnalyticsService>()});
        engine->scene().CreateGameObject("WorldLook").AddComponent<content::WorldLook>();
        engine::HeadlessRunner runner(*engine);
        const bool begun = runner.RunUntil(
            [] {
                return game::World::Current && game::GameManager::Instance &&
                       game::GameManager::Instance->IsInitialized();
            },
            5.0);
        runner.RunFrames(1);  // the frame that dresses what the world made
        if (!begun) {
            state.SkipWithError("world 1 did not begin");
            return;
        }
        simulatedFrames = static_cast<double>(runner.framesRun());
        auto renderer = std::make_unique<engine::SceneRenderer>(shaders);
        if (engine::Camera* camera = engine->scene().mainCamera())
            camera->viewport = engine::Vec2(kSize);
        target.Bind();
        stats = renderer->Render(engine->scene(), kSize);
        glFinish();
        state.PauseTiming();  // tearing the game down is not part of starting it
        renderer.reset();
        engine->Quit();
        engine.reset();
        content.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_frames"] = simulatedFrames;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}
BENCHMARK(BM_StartupToFirstWorldFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
