/*
 * Opens and closes an iris through the scale of a mask, and draws the dark surround to match.
 * DefaultLoadingScreen only writes the scale; IrisCover reads it in LateTick and lays its bars
 * around the circle, so both handles must lead to the same object. If maxScale is lowered,
 * openScale has to follow, or the cover never hides.
 */
#include "game/core/DefaultLoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace game {
namespace {

constexpr float kSeam = 0.5f;  ///< canvas units

}  // namespace

engine::Routine DefaultLoadingScreen::FadeIn() {
    return Animate(maxScale, 0.0f);
}

engine::Routine DefaultLoadingScreen::FadeOut() {
    return Animate(0.0f, maxScale);
}

bool DefaultLoadingScreen::covering() const {
    // True only when fully closed; without a mask nothing is covered.
    return mask && mask->transform().localScale().x <= 0.0f;
}

void DefaultLoadingScreen::SetScale(float scale) {
    if (mask)
        mask->transform().SetLocalScale(engine::Vec3(scale));
}

engine::Routine DefaultLoadingScreen::Animate(float from, float to) {
    const engine::Micros start = clock().realTimeMicros();
    const engine::Micros duration = engine::ToMicros(animationTime);
    SetScale(from);
    for (;;) {
        co_await engine::NextFrame();
        const engine::Micros elapsed = clock().realTimeMicros() - start;
        // Leaves before the division, so t stays below 1. Halfway through a close from 5 to 0 the
        // scale is 2.5.
        if (engine::ReachedTime(elapsed, duration))
            break;
        const float t = static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(duration));
        SetScale(from + (to - from) * t);
    }
    // The loop stops short of the end, and covering() and openScale both need the exact final
    // value.
    SetScale(to);
}

void IrisCover::OnCreate() {
    canvas_ = engine::Handle<engine::Canvas>(GetComponent<engine::Canvas>());
    // Top, bottom, then a left and a right bar per strip.
    for (int i = 0; i < 2 + 2 * kStrips; ++i)
        bars_.emplace_back(Bar());
}

engine::Image& IrisCover::Bar() {
    engine::GameObject& bar = scene().CreateGameObject("IrisBar", &transform());
    auto& rect = bar.AddComponent<engine::RectTransform>();
    // With anchors and pivot at zero, Place can write a bar's corner and size directly.
    rect.SetAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
    rect.pivot = engine::Vec2(0.0f);
    auto& image = bar.AddComponent<engine::Image>();
    image.color = color;
    return image;
}

void IrisCover::Place(std::size_t index, float left, float top, float right, float bottom) {
    engine::Image* image = bars_[index].get();
    if (!image)
        return;
    auto* rect = image->GetComponent<engine::RectTransform>();
    rect->anchoredPosition = engine::Vec2(left, top);
    // A hole larger than the screen would give negative sizes: a bar from 0 to -60 gets height 0.
    rect->sizeDelta = engine::Vec2(std::max(0.0f, right - left), std::max(0.0f, bottom - top));
    image->color = color;
}

void IrisCover::LateTick() {
    if (!canvas_ || !mask)
        return;
    const float scale = mask->transform().localScale().x;
    const bool open = scale >= openScale;
    // The canvas should be enabled exactly when the iris is not open, so equal values mean it has
    // to be switched.
    if (canvas_->enabled() == open)
        canvas_->SetEnabled(!open);
    if (open)
        return;
    // The title is gone by scale 1, long before the default openScale of 5; at 0.3 its alpha is
    // 0.7.
    if (title)
        title->color.a = std::clamp(1.0f - scale, 0.0f, 1.0f);

    const engine::Rect screen = canvas_->rect();
    const float left = screen.min.x, top = screen.min.y, right = screen.max().x, bottom = screen.max().y;
    const engine::Vec2 centre = screen.center();
    const float radius = std::max(0.0f, mask->sizeDelta.x / 2 * scale);

    // At radius 0 this bar and the next meet at the centre and cover the whole screen.
    Place(0, left, top, right, centre.y - radius);
    Place(1, left, centre.y + radius, right, bottom);
    const float strip = 2 * radius / kStrips;
    for (int i = 0; i < kStrips; ++i) {
        const float y0 = centre.y - radius + strip * static_cast<float>(i);
        const float mid = y0 + strip / 2 - centre.y;
        // Half the circle's width at the strip's middle: with radius 100 and a strip 60 from the
        // centre it is 80. The max keeps rounding from handing sqrt a negative number.
        const float half = std::sqrt(std::max(0.0f, radius * radius - mid * mid));
        const auto slot = static_cast<std::size_t>(2 + 2 * i);
        // A hair of overlap so that no seam shows between strips.
        Place(slot, left, y0, centre.x - half, y0 + strip + kSeam);
        Place(slot + 1, centre.x + half, y0, right, y0 + strip + kSeam);
    }
}

}  // namespace game
