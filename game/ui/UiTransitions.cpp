/*
 * Runs panel fades and button presses as tweens on the scene's tween manager. The four public
 * fades are one routine, Fade, told whether to go in or out and whether to scale; only the scaling
 * kind calls the view's OnShow. A new fade or press first kills the tweens on its object, so the
 * last request wins.
 */
#include "game/ui/UiTransitions.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

void SetInput(engine::CanvasGroup* group, bool on) {
    if (!group)
        return;
    group->interactable = on;
    group->blocksRaycasts = on;
}

void ShowView(engine::GameObject& object) {
    if (UIView* view = object.GetComponent<UIView>())
        view->OnShow();
}

}  // namespace

void UiTransitions::PanelFadeIn(engine::RectTransform& panel, bool animate) {
    Fade(panel, true, true, nullptr, animate);
}

void UiTransitions::PanelFadeOut(engine::RectTransform& panel, bool animate) {
    Fade(panel, false, true, nullptr, animate);
}

void UiTransitions::FadeIn(engine::RectTransform& panel, std::function<void()> onComplete, bool animate) {
    Fade(panel, true, false, std::move(onComplete), animate);
}

void UiTransitions::FadeOut(engine::RectTransform& panel, std::function<void()> onComplete, bool animate) {
    Fade(panel, false, false, std::move(onComplete), animate);
}

// In: active at once, input only once fully shown. Out: input off at once, inactive at the end.
void UiTransitions::Fade(engine::RectTransform& panel, bool in, bool scale, std::function<void()> onComplete,
                         bool animate) {
    engine::GameObject& object = panel.gameObject();
    engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
    engine::TweenManager& tweens = scene().tweens();
    // The fade below is registered on the object although it writes the group's alpha. The group
    // is cleared as well, because a tween registered on it would write the same alpha.
    tweens.Kill(object);
    if (group)
        tweens.Kill(*group);
    const float endAlpha = in ? 1.0f : 0.0f;
    const float endScale = in ? 1.0f : panelTransitionScale;
    if (in)
        object.SetActive(true);
    else
        SetInput(group, false);

    if (!animate) {
        if (scale)
            object.transform().SetLocalScale(engine::Vec3(endScale));
        if (group)
            group->alpha = endAlpha;
        if (in) {
            // Input first, then the view, in the same order as at the end of the animated path.
            SetInput(group, true);
            if (scale)
                ShowView(object);
        } else {
            object.SetActive(false);
        }
        return;
    }

    const double seconds = std::max(0.0f, panelTransitionDuration);
    // Only the end scale is given, so a panel grows in from the scale it was left at, such as 0.85
    // after a full PanelFadeOut.
    if (scale)
        tweens.Scale(object.transform(), endScale, seconds);
    const engine::Handle<engine::GameObject> target(object);
    const engine::Handle<engine::CanvasGroup> opacity(group);
    // Runs even for an object without a CanvasGroup, because its completion is what switches the
    // object off and calls onComplete.
    engine::TweenHandle fade = tweens.Property<float>([opacity] { return opacity ? opacity->alpha : 0.0f; },
                                                      [opacity](const float& value) {
                                                          if (opacity)
                                                              opacity->alpha = value;
                                                      },
                                                      endAlpha, seconds, &object);
    fade.OnComplete([target, opacity, in, scale, done = std::move(onComplete)] {
        // If the object is gone when the fade completes, its state is skipped but onComplete still
        // runs.
        if (engine::GameObject* shown = target.get()) {
            if (in) {
                SetInput(opacity.get(), true);
                if (scale)
                    ShowView(*shown);
            } else {
                shown->SetActive(false);
            }
        }
        if (done)
            done();
    });
}

void UiTransitions::OnPointerDown(engine::RectTransform& control) {
    PressTo(control, buttonPressedScale, pointerDownEase);
}

void UiTransitions::OnPointerUp(engine::RectTransform& control) {
    PressTo(control, 1.0f, pointerUpEase);
}

void UiTransitions::PressTo(engine::RectTransform& control, float scale, engine::Ease ease) {
    engine::Transform& transform = control.gameObject().transform();
    // A release can come while the squash still runs, and without the kill two tweens would write
    // the same scale. The kill also ends a fade registered on this object.
    scene().tweens().Kill(transform.gameObject());
    scene().tweens().Scale(transform, scale, std::max(0.0f, buttonPressDuration)).SetEase(ease);
}

}  // namespace game
