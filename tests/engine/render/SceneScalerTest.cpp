#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <glm/vec3.hpp>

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
