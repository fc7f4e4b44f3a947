#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderError.h"

namespace testing_support {

// One hidden off-screen GL context for a whole suite (made once: context creation is the slow
// part). Tests skip, never fail, where no context can be made at all.
class OffscreenGlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        try {
            window() = std::make_unique<engine::SdlWindow>(
                engine::WindowOptions{.size = {64, 64}, .visible = false, .offscreen = true});
        } catch (const engine::RenderError& error) {
            failure() = error.what();
        }
    }
    static void TearDownTestSuite() { window().reset(); }

    void SetUp() override {
        if (!window())
            GTEST_SKIP() << "no OpenGL context can be made here: " << failure();
    }

    static std::filesystem::path ShaderDirectory() {
        return std::filesystem::path(HEARTHOLD_CONTENT_DIR).parent_path() / "assets" / "shaders";
    }

private:
    static std::unique_ptr<engine::SdlWindow>& window() {
        static std::unique_ptr<engine::SdlWindow> instance;
        return instance;
    }
    static std::string& failure() {
        static std::string text;
        return text;
    }
};

}  // namespace testing_support
