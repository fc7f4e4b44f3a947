/*
 * Plays the game in an SDL window and draws frames with OpenGL, both for that window and for an
 * off-screen picture. Step pumps events, fits the camera to the window and hands the measured time
 * to the engine, whose render callback, set by the constructor, leads to DrawFrame and the buffer
 * swap. SaveScreenshot uses the same DrawFrame with a hidden context and renderers of its own, so
 * a picture is composed as the window is. The scene borrows its sprite sheet from whichever
 * UiRenderer is in use, and it must be taken back before that renderer dies.
 */
#include "app/WindowFrontEnd.h"
#include "content/IconDesigns.h"

#include <algorithm>
#include <memory>

#include <SDL.h>
#include <epoxy/gl.h>

#include "app/FramePacer.h"
#include "app/GameVersion.h"
#include "app/QuitSignals.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/LoadingManager.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlInputBackend.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneScaler.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace app {
namespace {

void FitCamera(const engine::Scene& scene, glm::ivec2 pixels) {
    if (engine::Camera* camera = scene.mainCamera())
        camera->viewport = engine::Vec2(pixels);
}

// A screenshot of another size than the screen the game ran on is laid out as that screen would
// be: the same resize a window gets.
void FitScreen(engine::Scene& scene, glm::ivec2 pixels) {
    // Nothing is done when the size already fits. Otherwise a missing backend is replaced by a
    // scripted one of the right size and a scripted one is resized, while any other kind is left
    // alone along with the layout.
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
    // The order counts: the input takes in the resized backend first, then the layouts are
    // rebuilt.
    input.BeginFrame();
    for (engine::HorizontalLayoutGroup* layout : scene.FindAll<engine::HorizontalLayoutGroup>())
        layout->Rebuild();
}

FramePacer SdlFramePacer() {
    return FramePacer({.now = [] { return static_cast<std::uint64_t>(SDL_GetPerformanceCounter()); },
                       .ticksPerSecond = static_cast<std::uint64_t>(SDL_GetPerformanceFrequency()),
                       .sleep = [](std::uint32_t ms) { SDL_Delay(ms); },
                       .yield = [] { SDL_Delay(0); }});
}

// The scene places sprites through the renderer's atlas while that renderer draws it.
class SpriteSheetInUse {
public:
    // Leaving the scope clears the sheet, also when drawing throws. It sets null, not the sheet
    // that was there before, so these scopes must not be nested on one scene.
    SpriteSheetInUse(engine::Scene& scene, const engine::UiRenderer& ui) : scene_(scene) {
        scene_.SetSpriteSheet(&ui.sprites());
    }
    SpriteSheetInUse(const SpriteSheetInUse&) = delete;
    SpriteSheetInUse& operator=(const SpriteSheetInUse&) = delete;
    ~SpriteSheetInUse() { scene_.SetSpriteSheet(nullptr); }

private:
    engine::Scene& scene_;
};

// The scene's input, reading the window from now on.
engine::Input& WindowInput(engine::Scene& scene) {
    // Returns the input so that the constructor can swap the backend within its initializer list,
    // just before the event pump is made with it.
    scene.input().SetBackend(std::make_unique<engine::SdlInputBackend>());
    return scene.input();
}

// A level being built behind the loading screen takes a few long frames no one sees.
bool Loading() {
    // No loading manager counts as not loading.
    const engine::LoadingManager* loading = engine::LoadingManager::Instance;
    return loading && loading->isLoading();
}

}  // namespace

engine::RenderStats DrawSceneUnderInterface(engine::Scene& scene, engine::SceneRenderer& renderer,
                                            engine::UiRenderer& ui, engine::SceneScaler& scaler,
                                            glm::ivec2 size, float sceneScale, unsigned target) {
    // Gathering the interface first is what makes its opaque rectangles known before the 3D scene
    // is drawn; nothing of it is drawn yet.
    ui.BuildScreen(scene, size);
    const glm::ivec2 sceneSize = scaler.Begin(size, sceneScale, target);
    // The rectangles are in screen pixels and the scene may be drawn at another size, so the
    // scaler converts them. This has to follow Begin, which sets that size.
    renderer.hiddenRects = scaler.Hidden(ui.OpaqueScreenRects());
    const engine::RenderStats stats = renderer.Render(scene, sceneSize);
    // World labels are drawn before Present, so they are scaled together with the scene they
    // belong to.
    if (const engine::Camera* camera = scene.mainCamera())
        ui.RenderWorld(scene, *camera, sceneSize);
    scaler.Present(ui.OpaqueScreenRects());
    return stats;
}

void DrawFrame(engine::Scene& scene, engine::SceneRenderer& renderer, engine::UiRenderer& ui,
               engine::SceneScaler& scaler, glm::ivec2 size, float sceneScale, unsigned target) {
    DrawSceneUnderInterface(scene, renderer, ui, scaler, size, sceneScale, target);
    ui.DrawScreen(size);
}

std::filesystem::path InstalledShaderDirectory() {
    // The assets lie beside the content directory: /opt/game/content leads to
    // /opt/game/assets/shaders. The content path must not end in a slash, or parent_path would
    // only strip the slash and the result would lie inside the content.
    return std::filesystem::path(InstalledContentDirectory()).parent_path() / "assets" / "shaders";
}

std::vector<std::filesystem::path> InstalledFontFiles() {
    const std::filesystem::path installed = InstalledShaderDirectory().parent_path() / "fonts";
    const std::filesystem::path built = HEARTHOLD_FONT_DIR;
    // For each font the installed copy comes before the one in the build's font directory, so a
    // program run without being installed can still find its fonts.
    return {installed / "Comfortaa-Bold.ttf", built / "Comfortaa-Bold.ttf", installed / "DejaVuSans-Bold.ttf",
            built / "DejaVuSans-Bold.ttf"};
}

// Members are made in the order the class declares them, whatever the order here. The window has
// to come before the renderers, which need its GL context, and signals_ before the window.
WindowFrontEnd::WindowFrontEnd(engine::Engine& engine, glm::ivec2 windowSize,
                               const std::filesystem::path& cacheDirectory)
    : engine_(&engine),
      window_({.size = windowSize}),
      renderer_(InstalledShaderDirectory()),
      ui_(InstalledShaderDirectory(), InstalledFontFiles(), content::IconDesigns(), cacheDirectory),
      events_(engine, window_, WindowInput(engine.scene())),
      pacer_(SdlFramePacer()),
      last_(SDL_GetPerformanceCounter()) {
    engine::Scene& scene = engine_->scene();
    // The scene places sprites through the renderer's atlas while that renderer draws it.
    scene.SetSpriteSheet(&ui_.sprites());
    // The callback holds `this` and the scene by reference, so it must be cleared before this
    // object goes. Target 0 is the window's own framebuffer.
    engine_->render = [this, &scene] {
        DrawFrame(scene, renderer_, ui_, scaler_, window_.drawableSize(), scene.renderScale(), 0);
        window_.Swap();
    };
}

// The engine and scene outlive this object. Both pointers into it are cleared here, before the
// members they lead to are destroyed.
WindowFrontEnd::~WindowFrontEnd() {
    engine_->render = nullptr;
    engine_->scene().SetSpriteSheet(nullptr);
}

bool WindowFrontEnd::Step() {
    if (engine_->quitRequested())
        return false;
    engine::Scene& scene = engine_->scene();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 now = SDL_GetPerformanceCounter();
    events_.Pump();
    // A signal becomes an ordinary quit request. The frame under way still runs, and the next Step
    // returns false.
    if (QuitSignals::requested())
        engine_->RequestQuit();
    // Done every frame, as the window can be resized and the main camera can change between
    // frames.
    FitCamera(scene, window_.drawableSize());
    window_.SetSwapInterval(scene.vSyncCount());
    // A stall of 0.25 s moves the game by 0.1 s. As last_ is then set to `now`, the other 0.15 s
    // is dropped and not caught up later.
    const double delta = std::min(static_cast<double>(now - last_) / ticksPerSecond, kLongestFrame);
    last_ = now;
    engine_->Frame(engine::ToMicros(delta));
    ++stats_.frames;
    // Measured before the pacer waits, so idle time is not counted. The dereference relies on
    // stats_ starting with slowestFrame at 0.0; an empty optional here would be undefined
    // behaviour.
    if (!Loading()) {
        const double took = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        stats_.slowestFrame = std::max(*stats_.slowestFrame, took);
    }
#ifndef __EMSCRIPTEN__
    // In a browser the display calls Step once per frame, so waiting here would only hold it up.
    pacer_.WaitForNextFrame(scene.targetFrameRate());
#endif
    return true;
}

RunStats WindowFrontEnd::Finish() {
    engine_->Quit();
    engine_->render = nullptr;
    return stats_;
}

void SaveScreenshot(engine::Scene& scene, glm::ivec2 size, const std::filesystem::path& file) {
    // The context is made first because the objects below need it. Locals are destroyed in
    // reverse, so the sprite sheet is taken back before `ui` goes, and the GL objects go while the
    // context still exists.
    const engine::SdlWindow context({.size = size, .visible = false, .offscreen = true});
    engine::SceneRenderer renderer(InstalledShaderDirectory());
    engine::UiRenderer ui(InstalledShaderDirectory(), InstalledFontFiles(), content::IconDesigns());
    const engine::OffscreenTarget target(size);
    const SpriteSheetInUse sprites(scene, ui);
    engine::SceneScaler scaler;
    FitCamera(scene, size);
    FitScreen(scene, size);
    // A picture keeps every pixel of the scene: the render scale is the window's economy.
    DrawFrame(scene, renderer, ui, scaler, size, 1.0f, target.framebuffer());
    // The pixels are read back from the target's framebuffer, so this must come after DrawFrame
    // and within the context's life.
    target.Read().WritePng(file);
}

}  // namespace app
