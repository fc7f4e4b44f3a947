#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderError.h"

namespace testing_support {

// One hidden off-screen GL context for the whole test run, made by the first suite that needs it
// (context creation is the slow part) and kept past the end: closing SDL's video unloads the GL
// driver, whose few allocations then read as leaks of an unknown module. Tests skip, never fail,
// where no context can be made at all.
class OffscreenGlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (window() || !failure().empty())
            return;
        try {
            window() = new engine::SdlWindow(
                engine::WindowOptions{.size = {64, 64}, .visible = false, .offscreen = true});
        } catch (const engine::RenderError& error) {
            failure() = error.what();
        }
    }

    void SetUp() override {
        if (!window())
            GTEST_SKIP() << "no OpenGL context can be made here: " << failure();
    }

    static engine::SdlWindow& sharedWindow() { return *window(); }

    static std::filesystem::path ShaderDirectory() {
        return std::filesystem::path(HEARTHOLD_CONTENT_DIR).parent_path() / "assets" / "shaders";
    }

private:
    // Never deleted, not even by a static destructor at exit: see above.
    static engine::SdlWindow*& window() {
        static engine::SdlWindow* instance = nullptr;
        return instance;
    }
    static std::string& failure() {
        static std::string text;
        return text;
    }
};

}  // namespace testing_support
