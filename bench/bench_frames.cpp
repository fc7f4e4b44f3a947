// Whole frames of world 1 as a phone and a window show them, drawn off-screen on whatever GL the
// machine has (llvmpipe with four threads unless LP_NUM_THREADS says otherwise) exactly as the
// window draws them: the 3D view at the game's render scale with its world-space labels, stretched
// over the screen, and the screen's interface, waited for. Portrait 720 x 1280 with the upgrade
// panel open, landscape 1280 x 720 in play, both past the tutorial; beside each, the same frame
// with every interface quad drawn whole (nothing left out under the opaque panels) and the 3D view
// alone, as the baselines it is read against; the portrait panel with every interface quad drawn
// in its order by the one program for every kind; and the portrait panel over the tutorial's
// first step, whose mask dims the whole screen once more.
// Counters: `ui_overdraw`, pixels the screen's interface wrote, in screens (an occlusion query
// over its pass); `scene_overdraw`, the same for the 3D view, in its own (scaled) screens;
// `ui_draw_calls` the calls its pass took; `cpu_ms` the whole process' CPU time a frame, the
// rasteriser's threads included, which a busy machine disturbs less than the wall time.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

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
#include "engine/render/SceneScaler.h"
#include "engine/render/UiRenderer.h"
#include "game/progression/UpgradeCraftCanvas.h"
#include "game/services/MemoryAnalyticsService.h"

namespace {

constexpr glm::ivec2 kPortrait{720, 1280};
constexpr glm::ivec2 kLandscape{1280, 720};

struct Shot {
    glm::ivec2 size;
    bool panelOpen = false;
    bool tutorial = false;      ///< the tutorial's first step showing, as at a fresh start
    bool withInterface = true;  ///< false: the 3D view alone
    bool cullHidden = true;     ///< false: every interface quad drawn whole
    bool byKind = true;         ///< false: the interface by the one program for every kind
};

// World 1 two seconds after a start, dressed, on a screen of the given size; with the upgrade
// panel opened a second in when asked.
struct WorldOneOnScreen {
    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
    engine::Engine engine;

    explicit WorldOneOnScreen(const Shot& shot) {
        engine::Scene& scene = engine.scene();
        scene.SetPrefs(prefs.get());
        scene.input().SetBackend(std::make_unique<engine::ScriptedInput>(engine::Vec2(shot.size)));
        content.skipOnboarding = !shot.tutorial;
        content::BuildGameScene(scene, content, {"bench", std::make_unique<game::MemoryAnalyticsService>()});
        scene.CreateGameObject("WorldLook").AddComponent<content::WorldLook>();
        engine::HeadlessRunner runner(engine);
        runner.RunFor(1.0);
        if (shot.panelOpen) {
            for (game::UpgradeCraftCanvas* panel : scene.FindAll<game::UpgradeCraftCanvas>())
                panel->DisplayUpgradeCraftPanelCanvas();
        }
        runner.RunFor(1.0);
        if (engine::Camera* camera = scene.mainCamera())
            camera->viewport = engine::Vec2(shot.size);
    }
};

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Screens(GLuint query, glm::ivec2 size) {
    GLuint samples = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    return static_cast<double>(samples) / (static_cast<double>(size.x) * size.y);
}

void DrawFrames(benchmark::State& state, const Shot& shot) {
    setenv("LP_NUM_THREADS", "4", 0);  // before the first context: the rasteriser reads it then
    const auto context = bench::MakeOffscreenContext(state, shot.size);
    if (!context)
        return;
    WorldOneOnScreen world(shot);
    engine::Scene& scene = world.engine.scene();
    engine::SceneRenderer view(bench::ShaderDirectory());
    engine::UiRenderer ui(bench::ShaderDirectory(), app::InstalledFontFiles(), content::IconDesigns());
    ui.cullHidden = shot.cullHidden;
    ui.byKind = shot.byKind;
    engine::SceneScaler scaler;
    const engine::OffscreenTarget target(shot.size);
    GLuint queries[2] = {0, 0};
    glGenQueries(2, queries);
    const glm::ivec2 sceneSize = engine::SceneScaler::ScaledSize(shot.size, scene.renderScale());
    engine::UiStats screen;
    engine::RenderStats drawn;
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        glBeginQuery(GL_SAMPLES_PASSED, queries[0]);
        if (shot.withInterface) {
            drawn = app::DrawSceneUnderInterface(scene, view, ui, scaler, shot.size, scene.renderScale(),
                                                 target.framebuffer());
        } else {
            drawn = view.Render(scene, scaler.Begin(shot.size, scene.renderScale(), target.framebuffer()));
            scaler.Present();
        }
        glEndQuery(GL_SAMPLES_PASSED);
        if (shot.withInterface) {
            glBeginQuery(GL_SAMPLES_PASSED, queries[1]);
            screen = ui.DrawScreen(shot.size);
            glEndQuery(GL_SAMPLES_PASSED);
        }
        glFinish();
    }
    state.counters["cpu_ms"] =
        1e3 * (ProcessCpuSeconds() - cpuBefore) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["scene_overdraw"] = Screens(queries[0], sceneSize);
    state.counters["scene_triangles"] = static_cast<double>(drawn.triangles);
    if (shot.withInterface) {
        state.counters["ui_overdraw"] = Screens(queries[1], shot.size);
        state.counters["ui_hidden_quads"] = static_cast<double>(screen.hidden);
        state.counters["ui_cut_quads"] = static_cast<double>(screen.cut);
        state.counters["ui_triangles"] = static_cast<double>(screen.triangles);
        state.counters["ui_draw_calls"] = static_cast<double>(screen.drawCalls);
    }
    glDeleteQueries(2, queries);
    state.counters["render_scale"] = scene.renderScale();
    if (const char* threads = std::getenv("LP_NUM_THREADS"))
        state.counters["lp_threads"] = std::atof(threads);
}

void BM_FramePortraitUpgradePanel(benchmark::State& state) {
    DrawFrames(state, {.size = kPortrait, .panelOpen = true});
}
BENCHMARK(BM_FramePortraitUpgradePanel)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: every quad of the interface drawn whole, the 3D view shaded under the panel too.
void BM_FramePortraitUpgradePanelUncut(benchmark::State& state) {
    DrawFrames(state, {.size = kPortrait, .panelOpen = true, .cullHidden = false});
}
BENCHMARK(BM_FramePortraitUpgradePanelUncut)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the same frame's 3D view alone.
void BM_FramePortraitUpgradePanelViewOnly(benchmark::State& state) {
    DrawFrames(state, {.size = kPortrait, .panelOpen = true, .withInterface = false});
}
BENCHMARK(BM_FramePortraitUpgradePanelViewOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the interface's quads in their order, each pixel shaded by the program for every kind.
void BM_FramePortraitUpgradePanelOneProgram(benchmark::State& state) {
    DrawFrames(state, {.size = kPortrait, .panelOpen = true, .byKind = false});
}
BENCHMARK(BM_FramePortraitUpgradePanelOneProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

// The panel opened over the tutorial's first step: its mask dims the whole screen over the panel.
void BM_FramePortraitUpgradePanelOverTutorial(benchmark::State& state) {
    DrawFrames(state, {.size = kPortrait, .panelOpen = true, .tutorial = true});
}
BENCHMARK(BM_FramePortraitUpgradePanelOverTutorial)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameLandscapeInPlay(benchmark::State& state) {
    DrawFrames(state, {.size = kLandscape});
}
BENCHMARK(BM_FrameLandscapeInPlay)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameLandscapeInPlayUncut(benchmark::State& state) {
    DrawFrames(state, {.size = kLandscape, .cullHidden = false});
}
BENCHMARK(BM_FrameLandscapeInPlayUncut)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameLandscapeInPlayViewOnly(benchmark::State& state) {
    DrawFrames(state, {.size = kLandscape, .withInterface = false});
}
BENCHMARK(BM_FrameLandscapeInPlayViewOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
