#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>

#include "app/FramePacer.h"
#include "app/FrontEnd.h"
#include "app/QuitSignals.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneScaler.h"
#include "engine/render/UiRenderer.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

// The shaders that ship with this build.
std::filesystem::path InstalledShaderDirectory();
// The interface's font files in the order they are tried: the round font, then the plain one.
std::vector<std::filesystem::path> InstalledFontFiles();

// Runs the game in a window with real time until it is closed: SDL input, pause on focus loss or
// minimise, F11 for fullscreen, drawing through engine.render. Where the display calls for each
// frame (a browser), frames are not paced here. Making one throws engine::RenderError when no
// window or context can be made.
class WindowFrontEnd final : public FrontEnd {
public:
    static constexpr double kLongestFrame = 0.1;  ///< seconds; a stall (a drag of the window) counts as this

    // What the renderers bake once is kept under `cacheDirectory` for the next start (none: baked
    // at every start).
    WindowFrontEnd(engine::Engine& engine, glm::ivec2 windowSize,
                   const std::filesystem::path& cacheDirectory = {});
    ~WindowFrontEnd() override;
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    bool Step() override;
    // The stats hold the number of frames run and the longest one's wall time (idle waits and the
    // frames of a level load left out).
    RunStats Finish() override;

private:
    const QuitSignals signals_;  // before the window, so SDL leaves the signals to us
    engine::Engine* engine_;
    engine::SdlWindow window_;
    engine::SceneRenderer renderer_;
    engine::UiRenderer ui_;
    engine::SceneScaler scaler_;
    engine::SdlEventPump events_;
    FramePacer pacer_;
    std::uint64_t last_;  ///< performance-counter ticks when the last frame began
    RunStats stats_{.slowestFrame = 0.0};
};

// One frame into the framebuffer `target` of `size` pixels: the 3D scene and its world-space
// labels at `sceneScale` of the screen's pixels, stretched over the screen, then the screen's
// interface over everything with every pixel. The interface is gathered first, so the scene is
// not shaded where an opaque panel of it will lie.
void DrawFrame(engine::Scene& scene, engine::SceneRenderer& renderer, engine::UiRenderer& ui,
               engine::SceneScaler& scaler, glm::ivec2 size, float sceneScale, unsigned target);
// The same frame up to the screen's interface, which is gathered and waits for
// `ui.DrawScreen(size)`.
engine::RenderStats DrawSceneUnderInterface(engine::Scene& scene, engine::SceneRenderer& renderer,
                                            engine::UiRenderer& ui, engine::SceneScaler& scaler,
                                            glm::ivec2 size, float sceneScale, unsigned target);

// Draws the scene as it stands, off-screen, to a PNG of `size` pixels through its main camera,
// with its interface on top, laid out for a screen of that size.
// Throws engine::RenderError when there is no GL context or the file cannot be written.
void SaveScreenshot(engine::Scene& scene, glm::ivec2 size, const std::filesystem::path& file);

}  // namespace app
