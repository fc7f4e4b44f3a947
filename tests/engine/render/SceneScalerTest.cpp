#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <glm/vec3.hpp>

#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Picture.h"
#include "engine/render/SceneScaler.h"
#include "tests/engine/render/OffscreenGl.h"

namespace engine {
namespace {

using SceneScalerTest = testing_support::OffscreenGlTest;

TEST(SceneScalerSize, ScaleOfTheScreenRoundedAndNeverEmpty) {
    struct Case {
        glm::ivec2 size;
        float scale;
        glm::ivec2 expected;
    };
    const Case cases[] = {
        {{1280, 720}, 0.75f, {960, 540}}, {{1080, 1920}, 0.75f, {810, 1440}},
        {{101, 51}, 0.5f, {51, 26}},      {{1280, 720}, 1.0f, {1280, 720}},
        {{1280, 720}, 1.5f, {1280, 720}}, {{1280, 720}, 0.0f, {1280, 720}},
        {{3, 3}, 0.25f, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(SceneScaler::ScaledSize(c.size, c.scale), c.expected);
    }
}

// What is drawn between Begin and Present lands in fewer pixels and is stretched over the whole
// screen; what is drawn after Present keeps every pixel of the screen.
TEST_F(SceneScalerTest, TheSceneIsStretchedOverTheScreenAndWhatFollowsKeepsEveryPixel) {
    const glm::ivec2 screen(64, 32);
    const OffscreenTarget target(screen);
    SceneScaler scaler;
    const glm::ivec2 scene = scaler.Begin(screen, 0.5f, target.framebuffer());
    EXPECT_EQ(scene, glm::ivec2(32, 16));
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, scene.x, scene.y);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);  // the scene: blue over all of its own pixels
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scaler.Present();
    glEnable(GL_SCISSOR_TEST);
    glScissor(10, 10, 1, 1);  // the interface: one red screen pixel
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const Picture picture = target.Read();
    auto at = [&](int x, int y) {  // picture rows from the top, GL's from the bottom
        const std::size_t i = (static_cast<std::size_t>(screen.y - 1 - y) * screen.x + x) * 4;
        return glm::ivec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]);
    };
    EXPECT_EQ(at(0, 0), glm::ivec3(0, 0, 255));
    EXPECT_EQ(at(63, 31), glm::ivec3(0, 0, 255)) << "the scene reaches the screen's far corner";
    EXPECT_EQ(at(10, 10), glm::ivec3(255, 0, 0));
    EXPECT_EQ(at(11, 10), glm::ivec3(0, 0, 255)) << "the interface's pixel is one screen pixel";
    EXPECT_EQ(at(10, 11), glm::ivec3(0, 0, 255));
}

// The parts of the screen the scene is stretched over: every pixel once, except those a cover
// holds whole; a cover too small to be worth it is stretched over like the rest.
TEST(SceneScalerShown, EveryPixelOnceButThoseACoverHoldsWhole) {
    const glm::ivec2 screen(64, 32);
    struct Case {
        const char* what;
        std::vector<glm::vec4> covers;
        std::vector<glm::ivec4> leftOut;  ///< whole pixels no part may hold
    };
    const Case cases[] = {
        {"no cover", {}, {}},
        {"a cover in the middle, its edges between pixels", {{10.5f, 4.2f, 40.7f, 20.0f}}, {{11, 5, 40, 20}}},
        {"a cover past the screen's edges", {{-5.0f, 20.0f, 70.0f, 40.0f}}, {{0, 20, 64, 32}}},
        {"two covers",
         {{0.0f, 0.0f, 20.0f, 10.0f}, {30.0f, 15.0f, 60.0f, 30.0f}},
         {{0, 0, 20, 10}, {30, 15, 60, 30}}},
        {"a cover too small", {{10.0f, 10.0f, 17.0f, 17.0f}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> held(static_cast<std::size_t>(screen.x * screen.y), 0);
        for (const glm::ivec4& part : SceneScaler::Shown(screen, c.covers)) {
            for (int y = std::max(0, part.y); y < std::min(screen.y, part.w); ++y) {
                for (int x = std::max(0, part.x); x < std::min(screen.x, part.z); ++x)
                    ++held[static_cast<std::size_t>(y * screen.x + x)];
            }
        }
        int wrong = 0;
        for (int y = 0; y < screen.y; ++y) {
            for (int x = 0; x < screen.x; ++x) {
                const bool leftOut = std::any_of(
                    c.leftOut.begin(), c.leftOut.end(),
                    [&](const glm::ivec4& r) { return x >= r.x && x < r.z && y >= r.y && y < r.w; });
                wrong += held[static_cast<std::size_t>(y * screen.x + x)] != (leftOut ? 0 : 1);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Stretched around a cover, the scene's pixels come out as a whole stretch makes them, and the
// covered ones keep what the screen held.
TEST_F(SceneScalerTest, AroundACoverTheStretchIsTheWholeOnesAndTheCoverKeepsTheScreen) {
    const glm::ivec2 screen(64, 32);
    const OffscreenTarget target(screen);
    SceneScaler scaler;
    const auto frame = [&](const std::vector<glm::vec4>& covered) {
        target.Bind();
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);  // what the screen held: red
        glClear(GL_COLOR_BUFFER_BIT);
        const glm::ivec2 scene = scaler.Begin(screen, 0.5f, target.framebuffer());
        // The scene: four colours in bands, so the filter blends them where they meet.
        glEnable(GL_SCISSOR_TEST);
        const Color bands[] = {{0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
        for (int i = 0; i < 4; ++i) {
            glScissor(i * scene.x / 4, 0, scene.x / 4, scene.y);
            glClearColor(bands[i].r, bands[i].g, bands[i].b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        scaler.Present(covered);
        return target.Read();
    };
    const Picture whole = frame({});
    const Picture around = frame({{10.5f, 4.0f, 40.0f, 30.0f}});
    int differing = 0;
    int kept = 0;
    for (int y = 0; y < screen.y; ++y) {
        for (int x = 0; x < screen.x; ++x) {
            const bool covered = x >= 11 && x < 40 && y >= 4 && y < 30;
            if (covered)
                kept += around.At(x, y) == Picture::Pixel{255, 0, 0, 255};
            else
                differing += around.At(x, y) != whole.At(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(kept, 29 * 26);
}

TEST_F(SceneScalerTest, AtFullScaleTheSceneIsDrawnStraightOntoTheScreen) {
    const OffscreenTarget target({16, 16});
    SceneScaler scaler;
    EXPECT_EQ(scaler.Begin({16, 16}, 1.0f, target.framebuffer()), glm::ivec2(16, 16));
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), target.framebuffer());
    scaler.Present();
}

}  // namespace
}  // namespace engine
