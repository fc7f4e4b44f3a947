#pragma once

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "engine/render/Picture.h"

namespace engine {

// A framebuffer of our own (colour and depth), so a screenshot or a test frame does not depend on
// what the window system gives as its default framebuffer. Needs a current context.
class OffscreenTarget {
public:
    explicit OffscreenTarget(glm::ivec2 size);  ///< pixels [> 0]; throws RenderError if incomplete
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    ~OffscreenTarget();

    void Bind() const;
    glm::ivec2 size() const { return size_; }
    GLuint framebuffer() const { return framebuffer_; }
    // What was drawn, top row first. Waits for the drawing to finish.
    Picture Read() const;

private:
    glm::ivec2 size_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
};

}  // namespace engine
