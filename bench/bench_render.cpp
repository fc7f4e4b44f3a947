// A frame of world 1 at its start, drawn off-screen at 1280 x 720 on whatever GL the machine has
// (llvmpipe on CI). Counters per frame: draw calls, triangles, objects drawn. The CPU side alone
// (gathering and uploading, no waiting for the drawing) is measured beside it as the baseline the
// full frame is read against.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <epoxy/gl.h>

#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "content/WorldLook.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderError.h"
#include "engine/render/SceneRenderer.h"
#include "game/services/MemoryAnalyticsService.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};

// World 1 a second after a fresh start, dressed and with its camera fitted to the picture.
struct WorldOne {
    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
    engine::Engine engine;

    WorldOne() {
        engine.scene().SetPrefs(prefs.get());
        content::BuildGameScene(engine.scene(), content,
                                {"bench", std::make_unique<game::MemoryAnalyticsService>()});
        engine.scene().CreateGameObject("WorldLook").AddComponent<content::WorldLook>();
        engine::HeadlessRunner(engine).RunFor(1.0);
        if (engine::Camera* camera = engine.scene().mainCamera())
            camera->viewport = engine::Vec2(kSize);
    }
};

void Report(benchmark::State& state, const engine::RenderStats& stats) {
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["objects"] = static_cast<double>(stats.objects);
}

void RenderWorldOne(benchmark::State& state, bool waitForPixels) {
    std::unique_ptr<engine::SdlWindow> context;
    try {
        context = std::make_unique<engine::SdlWindow>(
            engine::WindowOptions{.size = kSize, .visible = false, .offscreen = true});
    } catch (const engine::RenderError& error) {
        state.SkipWithError(error.what());
        return;
    }
    WorldOne world;
    engine::SceneRenderer renderer(std::filesystem::path(HEARTHOLD_CONTENT_DIR).parent_path() / "assets" /
                                   "shaders");
    const engine::OffscreenTarget target(kSize);
    target.Bind();
    engine::RenderStats stats;
    for (auto _ : state) {
        stats = renderer.Render(world.engine.scene(), kSize);
        if (waitForPixels) {
            glFinish();
        } else {
            glFlush();
        }
    }
    glFinish();
    Report(state, stats);
}

// The whole frame as the player waits for it: CPU work and the drawing itself.
void BM_RenderWorldOneFrame(benchmark::State& state) {
    RenderWorldOne(state, true);
}
BENCHMARK(BM_RenderWorldOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the same calls without waiting for the pixels; its CPU time is the renderer's own
// share of the frame.
void BM_RenderWorldOneSubmitOnly(benchmark::State& state) {
    RenderWorldOne(state, false);
}
BENCHMARK(BM_RenderWorldOneSubmitOnly)->Unit(benchmark::kMillisecond);

}  // namespace
