/*
 * Renders into renderbuffers of its own and copies the result back to memory. The constructor
 * leaves the framebuffer bound, so drawing can start at once; after another one is bound, Bind
 * must come before drawing here again. Read flips GL's bottom-up rows.
 */
#include "engine/render/OffscreenTarget.h"

#include <algorithm>

#include "engine/render/RenderError.h"

namespace engine {

OffscreenTarget::OffscreenTarget(glm::ivec2 size) : size_(size) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // A destructor does not run for an object whose constructor throws, so the three GL objects
    // are deleted here first.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &depth_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteFramebuffers(1, &framebuffer_);
        throw RenderError("the off-screen framebuffer is incomplete");
    }
}

OffscreenTarget::~OffscreenTarget() {
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void OffscreenTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

Picture OffscreenTarget::Read() const {
    Picture image{size_.x, size_.y,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(size_.x) * size_.y * 4)};
    // Only the read target is bound, and it stays bound afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows are packed without padding, as the vector is sized, even if a wider alignment was set
    // elsewhere: at 8, a 3-pixel row of 12 bytes would take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL counts rows from the bottom; pictures and screen coordinates from the top.
    const std::size_t row = static_cast<std::size_t>(size_.x) * 4;
    // Swapping pairs up to the middle flips in place: of 5 rows, 0 trades with 4, 1 with 3, and 2
    // stays.
    for (int y = 0; y < size_.y / 2; ++y) {
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((size_.y - 1 - y) * row));
    }
    return image;
}

}  // namespace engine
