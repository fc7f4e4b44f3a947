#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace engine {
class RectTransform;
}

namespace game {

// A view that a panel transition shows: told when it is fully in, asked to reset.
class UIView : public engine::Component {
public:
    virtual void OnShow() = 0;
    virtual void ResetView() = 0;
};

// The interface's shared fades and presses: panels that grow in and shrink out, plain fades with a
// completion, and the squash of a pressed control. A panel's object carries a CanvasGroup for its
// opacity and input; one without is only scaled and switched.
class UiTransitions : public engine::Component {
public:
    float buttonPressDuration = 0.08f;  ///< seconds [0, 2]
    float buttonPressedScale = 0.92f;   ///< [0, 2]
    engine::Ease pointerDownEase = engine::Ease::OutQuad;
    engine::Ease pointerUpEase = engine::Ease::OutBack;
    float panelTransitionDuration = 0.25f;  ///< seconds [0, 1]
    float panelTransitionScale = 0.85f;     ///< [0, 2]

    void PanelFadeIn(engine::RectTransform& panel, bool animate);
    void PanelFadeOut(engine::RectTransform& panel, bool animate);
    // As the panel fades without scaling or telling its view; `onComplete` runs only at the end of
    // an animated fade.
    void FadeIn(engine::RectTransform& panel, std::function<void()> onComplete, bool animate);
    void FadeOut(engine::RectTransform& panel, std::function<void()> onComplete, bool animate);
    void OnPointerDown(engine::RectTransform& control);
    void OnPointerUp(engine::RectTransform& control);

private:
    void Fade(engine::RectTransform& panel, bool in, bool scale, std::function<void()> onComplete,
              bool animate);
    void PressTo(engine::RectTransform& control, float scale, engine::Ease ease);
};

}  // namespace game
