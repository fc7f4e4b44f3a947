#pragma once

#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class OffscreenTarget;

// Draws the 3D scene with fewer pixels than the screen has and stretches it over the screen, so
// that what comes after (the interface and its text) keeps every pixel. On software GL and on a
// phone the scene's pixels are most of a frame's cost. Needs a current context for its whole life.
class SceneScaler {
public:
    SceneScaler();
    ~SceneScaler();
    SceneScaler(const SceneScaler&) = delete;
    SceneScaler& operator=(const SceneScaler&) = delete;

    // `scale` of `size`, rounded, at least one pixel each way; scale outside (0, 1] counts as 1.
    static glm::ivec2 ScaledSize(glm::ivec2 size, float scale);

    // Binds where the scene is to be drawn for a screen of `size` pixels whose framebuffer is
    // `screen`, and returns that target's size. At scale 1 it is the screen itself.
    glm::ivec2 Begin(glm::ivec2 size, float scale, GLuint screen);
    // Stretches the scene over the screen (filtered) and binds the screen for what follows.
    // Where the interface will paint fully opaque, `covered` (screen pixels, y down: min x, min y,
    // max x, max y), the screen is left as it was: those pixels are painted over anyway.
    void Present(const std::vector<glm::vec4>& covered = {});

    // The screen's pixels to stretch the scene over when `covered` is painted over it: whole
    // pixels as rectangles (min x, min y, max x, max y; y down) that do not overlap, or the whole
    // screen when the covers are too small or too many to be worth leaving out.
    static std::vector<glm::ivec4> Shown(glm::ivec2 screen, const std::vector<glm::vec4>& covered);

    // For the frame under way: the scene's own pixels that no screen pixel shows once the
    // screen's `rects` (pixels, y down: min x, min y, max x, max y) are painted over it. Stretched,
    // a scene pixel blends into the screen pixels round it, so a stretched rectangle loses a pixel
    // on each side.
    std::vector<glm::vec4> Hidden(const std::vector<glm::vec4>& rects) const;

private:
    std::unique_ptr<OffscreenTarget> target_;  ///< the scene's pixels; remade when its size changes
    GLuint screen_ = 0;
    glm::ivec2 screenSize_{0};
    glm::ivec2 sceneSize_{0};
    bool scaled_ = false;  ///< the frame under way draws into target_
};

}  // namespace engine
