/*
 * Renders the scene into a smaller offscreen target and stretches it over the screen, or goes
 * straight to the screen when scaling would change nothing. Begin fixes the frame's screen, sizes
 * and mode, which Hidden and Present read, so both belong after it. Present blits only the parts
 * that Shown leaves uncovered, then leaves the screen bound for later drawing.
 */
#include "engine/render/SceneScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/render/OffscreenTarget.h"

namespace engine {

SceneScaler::SceneScaler() = default;
SceneScaler::~SceneScaler() = default;

glm::ivec2 SceneScaler::ScaledSize(glm::ivec2 size, float scale) {
    // Written as a negation so that a NaN scale also lands here and yields the full size.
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
    // Compares sizes, not the scale: 0.9999 of 1000 pixels rounds back to 1000, and then no
    // offscreen target is needed.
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

namespace {

constexpr int kLeastShareLeftOut = 32;  ///< a cover smaller than a 1/32 of the screen is blitted over
constexpr std::size_t kMostParts = 16;  ///< more parts than this and the screen is blitted whole

}  // namespace

std::vector<glm::ivec4> SceneScaler::Shown(glm::ivec2 screen, const std::vector<glm::vec4>& covered) {
    const glm::ivec4 whole(0, 0, screen.x, screen.y);
    std::vector<glm::ivec4> parts{whole};
    std::vector<glm::ivec4> next;
    // At 1920 x 1080 the limit is 64800 pixels. The product is widened first so that it cannot
    // overflow an int.
    const long long least = static_cast<long long>(screen.x) * screen.y / kLeastShareLeftOut;
    for (const glm::vec4& rect : covered) {
        // Only the pixels the cover holds whole.
        const glm::ivec4 cover(std::max(0, static_cast<int>(std::ceil(rect.x))),
                               std::max(0, static_cast<int>(std::ceil(rect.y))),
                               std::min(screen.x, static_cast<int>(std::floor(rect.z))),
                               std::min(screen.y, static_cast<int>(std::floor(rect.w))));
        if (cover.z <= cover.x || cover.w <= cover.y ||
            static_cast<long long>(cover.z - cover.x) * (cover.w - cover.y) < least)
            continue;
        next.clear();
        for (const glm::ivec4& part : parts) {
            const glm::ivec4 shared(std::max(part.x, cover.x), std::max(part.y, cover.y),
                                    std::min(part.z, cover.z), std::min(part.w, cover.w));
            if (shared.z <= shared.x || shared.w <= shared.y) {
                next.push_back(part);
                continue;
            }
            // Cuts the part round the shared area into up to four bands that do not overlap: above
            // and below take the part's full width, left and right only the shared rows. A cover
            // (20, 30, 60, 70) on a 100 x 100 screen leaves (0, 0, 100, 30), (0, 70, 100, 100),
            // (0, 30, 20, 70) and (60, 30, 100, 70).
            const glm::ivec4 bands[4] = {
                {part.x, part.y, part.z, shared.y},      // above
                {part.x, shared.w, part.z, part.w},      // below
                {part.x, shared.y, shared.x, shared.w},  // left
                {shared.z, shared.y, part.z, shared.w},  // right
            };
            for (const glm::ivec4& band : bands) {
                if (band.z > band.x && band.w > band.y)
                    next.push_back(band);
            }
        }
        if (next.size() > kMostParts)
            return {whole};
        parts.swap(next);
    }
    // Empty when the covers take the whole screen; Present then blits nothing.
    return parts;
}

void SceneScaler::Present(const std::vector<glm::vec4>& covered) {
    if (scaled_) {
        const glm::ivec2 from = target_->size();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen_);
        const std::vector<glm::ivec4> parts = Shown(screenSize_, covered);
        const bool whole =
            parts.size() == 1 && parts.front() == glm::ivec4(0, 0, screenSize_.x, screenSize_.y);
        if (!whole)
            glEnable(GL_SCISSOR_TEST);
        // The same stretch every time, cut by the scissor: each pixel comes out as a single blit
        // would make it.
        for (const glm::ivec4& part : parts) {
            // Parts count y down from the top, the scissor counts up from the bottom, so the
            // part's lower edge gives the box's origin.
            if (!whole)
                glScissor(part.x, screenSize_.y - part.w, part.z - part.x, part.w - part.y);
            glBlitFramebuffer(0, 0, from.x, from.y, 0, 0, screenSize_.x, screenSize_.y, GL_COLOR_BUFFER_BIT,
                              GL_LINEAR);
        }
        if (!whole)
            glDisable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    glViewport(0, 0, screenSize_.x, screenSize_.y);
    scaled_ = false;
}

std::vector<glm::vec4> SceneScaler::Hidden(const std::vector<glm::vec4>& rects) const {
    std::vector<glm::vec4> hidden;
    // Before the first Begin the size is zero, and the division below needs a divisor.
    if (screenSize_.x <= 0 || screenSize_.y <= 0)
        return hidden;
    const glm::vec2 scale = glm::vec2(sceneSize_) / glm::vec2(screenSize_);
    // With a scene of half size, x from 101 to 301 scales to 50.5 and 150.5, rounds inwards to 51
    // and 150, and the margin leaves 52 to 149.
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
