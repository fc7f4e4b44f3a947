// Whole frames of world 1 as a phone and a window show them, drawn off-screen on whatever GL the
// machine has (llvmpipe with four threads unless LP_NUM_THREADS says otherwise): the 3D view, the
// world-space labels and the screen's interface, waited for. Portrait 720 x 1280 with the upgrade
// panel open, landscape 1280 x 720 in play; beside each, the same frame without the interface as
// the baseline it is read against. Counter `ui_overdraw`: pixels the screen's interface wrote, in
// screens (an occlusion query over its pass).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <epoxy/gl.h>

#include "app/WindowFrontEnd.h"
#include "bench/support/OffscreenContext.h"
#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "content/IconDesigns.h"
#include "content/WorldLook.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "game/progression/UpgradeCraftCanvas.h"
#include "game/services/MemoryAnalyticsService.h"

namespace {

constexpr glm::ivec2 kPortrait{720, 1280};
constexpr glm::ivec2 kLandscape{1280, 720};

// World 1 two seconds after a fresh start, dressed, on a screen of the given size; with the
// upgrade panel opened a second in when asked.
struct WorldOneOnScreen {
    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
    engine::Engine engine;

    WorldOneOnScreen(glm::ivec2 size, bool panelOpen) {
        engine::Scene& scene = engine.scene();
        scene.SetPrefs(prefs.get());
        scene.input().SetBackend(std::make_unique<engine::ScriptedInput>(engine::Vec2(size)));
        content::BuildGameScene(scene, content, {"bench", std::make_unique<game::MemoryAnalyticsService>()});
        scene.CreateGameObject("WorldLook").AddComponent<content::WorldLook>();
        engine::HeadlessRunner runner(engine);
        runner.RunFor(1.0);
        if (panelOpen) {
            for (game::UpgradeCraftCanvas* panel : scene.FindAll<game::UpgradeCraftCanvas>())
                panel->DisplayUpgradeCraftPanelCanvas();
        }
        runner.RunFor(1.0);
        if (engine::Camera* camera = scene.mainCamera())
            camera->viewport = engine::Vec2(size);
    }
};

void DrawFrames(benchmark::State& state, glm::ivec2 size, bool panelOpen, bool withInterface) {
    setenv("LP_NUM_THREADS", "4", 0);  // before the first context: the rasteriser reads it then
    const auto context = bench::MakeOffscreenContext(state, size);
    if (!context)
        return;
    WorldOneOnScreen world(size, panelOpen);
    engine::Scene& scene = world.engine.scene();
    engine::SceneRenderer view(bench::ShaderDirectory());
    engine::UiRenderer ui(bench::ShaderDirectory(), app::InstalledFontFiles(), content::IconDesigns());
    const engine::Camera& camera = *scene.mainCamera();
    const engine::OffscreenTarget target(size);
    target.Bind();
    GLuint query = 0;
    glGenQueries(1, &query);
    GLuint samples = 0;
    engine::UiStats screen;
    for (auto _ : state) {
        view.Render(scene, size);
        if (withInterface) {
            ui.RenderWorld(scene, camera, size);
            glBeginQuery(GL_SAMPLES_PASSED, query);
            screen = ui.RenderScreen(scene, size);
            glEndQuery(GL_SAMPLES_PASSED);
        }
        glFinish();
    }
    if (withInterface) {
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
        state.counters["ui_overdraw"] = static_cast<double>(samples) / (static_cast<double>(size.x) * size.y);
        state.counters["ui_hidden_quads"] = static_cast<double>(screen.hidden);
        state.counters["ui_triangles"] = static_cast<double>(screen.triangles);
    }
    glDeleteQueries(1, &query);
    if (const char* threads = std::getenv("LP_NUM_THREADS"))
        state.counters["lp_threads"] = std::atof(threads);
}

void BM_FramePortraitUpgradePanel(benchmark::State& state) {
    DrawFrames(state, kPortrait, true, true);
}
BENCHMARK(BM_FramePortraitUpgradePanel)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the same frame's 3D view alone.
void BM_FramePortraitUpgradePanelViewOnly(benchmark::State& state) {
    DrawFrames(state, kPortrait, true, false);
}
BENCHMARK(BM_FramePortraitUpgradePanelViewOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameLandscapeInPlay(benchmark::State& state) {
    DrawFrames(state, kLandscape, false, true);
}
BENCHMARK(BM_FrameLandscapeInPlay)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameLandscapeInPlayViewOnly(benchmark::State& state) {
    DrawFrames(state, kLandscape, false, false);
}
BENCHMARK(BM_FrameLandscapeInPlayViewOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
