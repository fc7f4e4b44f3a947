#include "app/WindowFrontEnd.h"

#include <algorithm>

#include <SDL.h>
#include <epoxy/gl.h>

#include "app/GameVersion.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlInputBackend.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"

namespace app {
namespace {

void FitCamera(const engine::Scene& scene, glm::ivec2 pixels) {
    if (engine::Camera* camera = scene.mainCamera())
        camera->viewport = engine::Vec2(pixels);
}

}  // namespace

std::filesystem::path InstalledShaderDirectory() {
    return std::filesystem::path(InstalledContentDirectory()).parent_path() / "assets" / "shaders";
}

std::uint64_t WindowFrontEnd::Run() {
    engine::SdlWindow window({.size = windowSize_});
    engine::SceneRenderer renderer(InstalledShaderDirectory());
    engine::Scene& scene = engine_->scene();
    auto& input = scene.input().SetBackend(std::make_unique<engine::SdlInputBackend>());
    engine::SdlEventPump events(*engine_, window, input);

    engine_->render = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer.Render(scene, window.drawableSize());
        window.Swap();
    };

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    std::uint64_t frames = 0;
    while (!engine_->quitRequested()) {
        events.Pump();
        FitCamera(scene, window.drawableSize());
        const Uint64 now = SDL_GetPerformanceCounter();
        const double delta = std::min(static_cast<double>(now - last) / ticksPerSecond, kLongestFrame);
        last = now;
        engine_->Frame(engine::ToMicros(delta));
        ++frames;
    }
    engine_->Quit();
    engine_->render = nullptr;
    return frames;
}

void SaveScreenshot(engine::Scene& scene, glm::ivec2 size, const std::filesystem::path& file) {
    const engine::SdlWindow context({.size = size, .visible = false, .offscreen = true});
    engine::SceneRenderer renderer(InstalledShaderDirectory());
    const engine::OffscreenTarget target(size);
    target.Bind();
    FitCamera(scene, size);
    renderer.Render(scene, size);
    target.Read().WritePng(file);
}

}  // namespace app
