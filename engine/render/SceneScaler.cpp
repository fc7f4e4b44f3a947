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
    sceneSize_ = scaled;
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

std::vector<glm::vec4> SceneScaler::Hidden(const std::vector<glm::vec4>& rects) const {
    std::vector<glm::vec4> hidden;
    if (screenSize_.x <= 0 || screenSize_.y <= 0)
        return hidden;
    const glm::vec2 scale = glm::vec2(sceneSize_) / glm::vec2(screenSize_);
    const float margin = sceneSize_ != screenSize_ ? 1.0f : 0.0f;
    for (const glm::vec4& rect : rects) {
        const glm::vec4 inside(std::ceil(rect.x * scale.x) + margin, std::ceil(rect.y * scale.y) + margin,
                               std::floor(rect.z * scale.x) - margin, std::floor(rect.w * scale.y) - margin);
        if (inside.z > inside.x && inside.w > inside.y)
            hidden.push_back(inside);
    }
    return hidden;
}

}  // namespace engine
