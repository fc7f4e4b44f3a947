#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>

#include "app/GameReport.h"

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
// minimise, F11 for fullscreen, drawing through engine.render. Throws engine::RenderError when no
// window or context can be made.
class WindowFrontEnd {
public:
    static constexpr double kLongestFrame = 0.1;  ///< seconds; a stall (a drag of the window) counts as this

    WindowFrontEnd(engine::Engine& engine, glm::ivec2 windowSize)
        : engine_(&engine), windowSize_(windowSize) {}

    // Returns the number of frames run and the longest one's wall time (idle waits and the frames of
    // a level load left out).
    RunStats Run();

private:
    engine::Engine* engine_;
    glm::ivec2 windowSize_;
};

// Draws the scene as it stands, off-screen, to a PNG of `size` pixels through its main camera,
// with its interface on top, laid out for a screen of that size.
// Throws engine::RenderError when there is no GL context or the file cannot be written.
void SaveScreenshot(engine::Scene& scene, glm::ivec2 size, const std::filesystem::path& file);

}  // namespace app
