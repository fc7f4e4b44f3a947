// Start-up to the first drawn frame of world 1, as a fresh launch does it once its window is open:
// load and check the content, build the game's scene, play the frames until the world stands,
// dress it, compile the shaders and draw it, waiting for the pixels. The GL context is made once
// beforehand (a window that is already open). Frames of the simulated start run as fast as the
// CPU allows, so the game's own start-up waits cost only the work they hold. Beside the 3D view
// alone, the same start with the interface's renderer made and drawn as the window does it, its
// font baked at this start or read from what an earlier start left.
#include <benchmark/benchmark.h>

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
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/World.h"
#include "game/services/MemoryAnalyticsService.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};

// The interface's renderer as the window makes it: `cache` empty bakes the font at every start,
// otherwise the glyphs come from there once a first start has left them.
std::unique_ptr<engine::UiRenderer> MakeInterface(const std::filesystem::path& cache) {
    return std::make_unique<engine::UiRenderer>(bench::ShaderDirectory(), app::InstalledFontFiles(),
                                                content::IconDesigns(), cache);
}

enum class Interface { None, Baked, Cached };

void StartupToFirstFrame(benchmark::State& state, Interface interface) {
    const auto context = bench::MakeOffscreenContext(state, kSize);
    if (!context)
        return;
    const engine::OffscreenTarget target(kSize);
    const std::filesystem::path shaders = bench::ShaderDirectory();
    const std::filesystem::path cache =
        std::filesystem::temp_directory_path() / "hearthold-bench-startup-cache";
    std::filesystem::remove_all(cache);
    if (interface == Interface::Cached)
        MakeInterface(cache);  // the first start, which leaves the bake behind
    double simulatedFrames = 0.0;
    engine::RenderStats stats;
    for (auto _ : state) {
        auto prefs = engine::Prefs::InMemory();
        auto content =
            std::make_unique<content::GameContent>(content::LoadGameContent(HEARTHOLD_CONTENT_DIR));
        auto engine = std::make_unique<engine::Engine>();
        engine->scene().SetPrefs(prefs.get());
        std::unique_ptr<engine::UiRenderer> ui;
        if (interface != Interface::None)
            ui = MakeInterface(interface == Interface::Cached ? cache : std::filesystem::path());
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
        engine::Camera* camera = engine->scene().mainCamera();
        if (camera)
            camera->viewport = engine::Vec2(kSize);
        target.Bind();
        stats = renderer->Render(engine->scene(), kSize);
        if (ui && camera) {
            engine->scene().SetSpriteSheet(&ui->sprites());
            ui->RenderWorld(engine->scene(), *camera, kSize);
            ui->RenderScreen(engine->scene(), kSize);
        }
        glFinish();
        state.PauseTiming();  // tearing the game down is not part of starting it
        engine->scene().SetSpriteSheet(nullptr);
        renderer.reset();
        ui.reset();
        engine->Quit();
        engine.reset();
        content.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(cache);
    state.counters["simulated_frames"] = simulatedFrames;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

// The 3D view alone: the baseline of the two below.
void BM_StartupToFirstWorldFrame(benchmark::State& state) {
    StartupToFirstFrame(state, Interface::None);
}
BENCHMARK(BM_StartupToFirstWorldFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// With the interface's renderer made as the window makes it, its font baked at this start.
void BM_StartupToFirstFrameBakingTheFont(benchmark::State& state) {
    StartupToFirstFrame(state, Interface::Baked);
}
BENCHMARK(BM_StartupToFirstFrameBakingTheFont)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The same once an earlier start has left the font's glyphs in the data directory.
void BM_StartupToFirstFrameWithTheFontCached(benchmark::State& state) {
    StartupToFirstFrame(state, Interface::Cached);
}
BENCHMARK(BM_StartupToFirstFrameWithTheFontCached)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

}  // namespace
