#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>

#include "content/IconDesigns.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderError.h"
#include "engine/render/UiRenderer.h"

namespace bench {

// A hidden GL context for the drawing benchmarks; where none can be made (no GL at all) the
// benchmark is skipped with the reason rather than failing.
inline std::unique_ptr<engine::SdlWindow> MakeOffscreenContext(benchmark::State& state, glm::ivec2 size) {
    try {
        return std::make_unique<engine::SdlWindow>(
            engine::WindowOptions{.size = size, .visible = false, .offscreen = true});
    } catch (const engine::RenderError& error) {
        state.SkipWithError(error.what());
        return nullptr;
    }
}

// The shaders of this source tree, beside its content directory.
inline std::filesystem::path ShaderDirectory() {
    return std::filesystem::path(HEARTHOLD_CONTENT_DIR).parent_path() / "assets" / "shaders";
}

// The interface's renderer with the game's font, its fallback and its icons, as the window makes it.
inline std::unique_ptr<engine::UiRenderer> MakeUiRenderer() {
    const std::filesystem::path fonts = HEARTHOLD_FONT_DIR;
    return std::make_unique<engine::UiRenderer>(
        ShaderDirectory(),
        std::vector<std::filesystem::path>{fonts / "Comfortaa-Bold.ttf", fonts / "DejaVuSans-Bold.ttf"},
        content::IconDesigns());
}

}  // namespace bench
