#include "engine/render/SceneScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/render/OffscreenTarget.h"

namespace engine {

SceneScaler::SceneScaler() = default;
SceneScaler::~SceneScaler() = default;

glm::ivec2 SceneScaler::ScaledSize(glm::ivec2 size, float scale) {
    if (!(scale > 0.0f) || scale >= 1.0f)
        return size;
    const auto side = [scale](int pixels) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
    };
    return {side(size.x), side(size.y)};
}

glm::ivec2 SceneScaler::Begin(glm::ivec2 size, float scale, GLuint screen) {
    screen_ = screen;
    screenSize_ = size;
    const glm::ivec2 scaled = ScaledSize(size, scale);
    scaled_ = scaled != size;
    if (!scaled_) {
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        return size;
    }
    if (!target_ || target_->size() != scaled)
        target_ = std::make_unique<OffscreenTarget>(scaled);
    target_->Bind();
    return scaled;
}

void SceneScaler::Present() {
    if (scaled_) {
        const glm::ivec2 from = target_->size();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen_);
        glBlitFramebuffer(0, 0, from.x, from.y, 0, 0, screenSize_.x, screenSize_.y, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    glViewport(0, 0, screenSize_.x, screenSize_.y);
    scaled_ = false;
}

}  // namespace engine
