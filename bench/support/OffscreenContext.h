#pragma once

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderError.h"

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

}  // namespace bench
