#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// An interface icon that things fly into (the money counter's coin): it punches its scale as each
// one arrives.
class UIIconAnimator : public engine::Component {
public:
    static constexpr float kPunch = 0.5f;  ///< added to the scale on every axis at the punch's peak
    static constexpr double kPunchSeconds = 0.2;
    static constexpr int kPunchVibrato = 10;
    static constexpr float kPunchElasticity = 1.0f;

    engine::Handle<engine::Image> icon;

    // Punches the icon. A punch still running is stopped and its scale set back to 1 first when
    // `force` is set; without it, the running punch is left to finish and nothing new starts.
    void AnimateIcon(bool force);
    // Where the icon is; null without one.
    engine::RectTransform* IconTransform() const;
    bool punching() const { return _starTween.IsPlaying(); }

private:
    engine::TweenHandle _starTween;
};

}  // namespace game
