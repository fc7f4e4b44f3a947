#include "app/WindowFrontEnd.h"
#include "content/IconDesigns.h"

#include <algorithm>
#include <memory>

#include <SDL.h>
#include <epoxy/gl.h>

#include "app/GameVersion.h"
#include "app/QuitSignals.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlInputBackend.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace app {
namespace {

void FitCamera(const engine::Scene& scene, glm::ivec2 pixels) {
    if (engine::Camera* camera = scene.mainCamera())
        camera->viewport = engine::Vec2(pixels);
}

// The 3D scene, its world-space labels, then the screen's interface over everything.
void DrawFrame(engine::Scene& scene, engine::SceneRenderer& renderer, engine::UiRenderer& ui,
               glm::ivec2 size) {
    renderer.Render(scene, size);
    if (const engine::Camera* camera = scene.mainCamera())
        ui.RenderWorld(scene, *camera, size);
    ui.RenderScreen(scene, size);
}

// A screenshot of another size than the screen the game ran on is laid out as that screen would
// be: the same resize a window gets.
void FitScreen(engine::Scene& scene, glm::ivec2 pixels) {
    engine::Input& input = scene.input();
    if (input.screenSize() == engine::Vec2(pixels))
        return;
    if (!input.backend()) {
        input.SetBackend(std::make_unique<engine::ScriptedInput>(engine::Vec2(pixels)));
    } else if (auto* script = dynamic_cast<engine::ScriptedInput*>(input.backend())) {
        script->Resize(engine::Vec2(pixels));
    } else {
        return;
    }
    input.BeginFrame();
    for (engine::HorizontalLayoutGroup* layout : scene.FindAll<engine::HorizontalLayoutGroup>())
        layout->Rebuild();
}

// Holds the loop to the game's target frame rate where the display's vertical sync does not (a
// fast monitor, or sync switched off by the driver). Sleeps whole milliseconds only, so it never
// overshoots by more than the scheduler's own slack.
void WaitForFrameSlot(int targetFrameRate, Uint64 frameStart, double ticksPerSecond) {
    if (targetFrameRate <= 0)
        return;
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
    const double spare = 1.0 / targetFrameRate - elapsed;
    if (spare >= 0.001)
        SDL_Delay(static_cast<Uint32>(spare * 1000.0));
}

}  // namespace

std::filesystem::path InstalledShaderDirectory() {
    return std::filesystem::path(InstalledContentDirectory()).parent_path() / "assets" / "shaders";
}

std::vector<std::filesystem::path> InstalledFontFiles() {
    const std::filesystem::path installed = InstalledShaderDirectory().parent_path() / "fonts";
    const std::filesystem::path built = HEARTHOLD_FONT_DIR;
    return {installed / "Comfortaa-Bold.ttf", built / "Comfortaa-Bold.ttf", installed / "DejaVuSans-Bold.ttf",
            built / "DejaVuSans-Bold.ttf"};
}

std::uint64_t WindowFrontEnd::Run() {
    const QuitSignals signals;
    engine::SdlWindow window({.size = windowSize_});
    engine::SceneRenderer renderer(InstalledShaderDirectory());
    engine::UiRenderer ui(InstalledShaderDirectory(), InstalledFontFiles(), content::IconDesigns());
    engine::Scene& scene = engine_->scene();
    auto& input = scene.input().SetBackend(std::make_unique<engine::SdlInputBackend>());
    engine::SdlEventPump events(*engine_, window, input);

    engine_->render = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DrawFrame(scene, renderer, ui, window.drawableSize());
        window.Swap();
    };

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    std::uint64_t frames = 0;
    while (!engine_->quitRequested()) {
        events.Pump();
        if (QuitSignals::requested())
            engine_->RequestQuit();
        FitCamera(scene, window.drawableSize());
        const Uint64 now = SDL_GetPerformanceCounter();
        const double delta = std::min(static_cast<double>(now - last) / ticksPerSecond, kLongestFrame);
        last = now;
        engine_->Frame(engine::ToMicros(delta));
        ++frames;
        WaitForFrameSlot(scene.targetFrameRate(), now, ticksPerSecond);
    }
    engine_->Quit();
    engine_->render = nullptr;
    return frames;
}

void SaveScreenshot(engine::Scene& scene, glm::ivec2 size, const std::filesystem::path& file) {
    const engine::SdlWindow context({.size = size, .visible = false, .offscreen = true});
    engine::SceneRenderer renderer(InstalledShaderDirectory());
    engine::UiRenderer ui(InstalledShaderDirectory(), InstalledFontFiles(), content::IconDesigns());
    const engine::OffscreenTarget target(size);
    target.Bind();
    FitCamera(scene, size);
    FitScreen(scene, size);
    DrawFrame(scene, renderer, ui, size);
    target.Read().WritePng(file);
}

}  // namespace app
