/*
 * Opens and closes a panel by switching its canvas and, optionally, its input, its alpha and an
 * animator. OnCreate looks up the components and sets the resting state from enabledOnAwake
 * without a fade; Open and Close then move between the two states. Both send fades through FadeTo,
 * which keeps one tween in fade_ so that a new one replaces the last.
 */
#include "game/ui/UIBehaviourBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void UIBehaviourBase::OnCreate() {
    // A component on the panel's own object replaces a handle set beforehand; without one, the
    // handle is kept as it was.
    if (auto* own = GetComponent<engine::Canvas>())
        canvas = engine::Handle<engine::Canvas>(*own);
    if (auto* own = GetComponent<engine::CanvasGroup>())
        canvasGroup = engine::Handle<engine::CanvasGroup>(*own);
    if (engine::Canvas* c = canvas.get())
        c->SetEnabled(enabledOnAwake);
    // The animator stays off until Open switches it on, even for a panel that starts enabled.
    if (useAnim) {
        if (engine::Animator* animator = anim.get())
            animator->SetEnabled(false);
    }
    if (useFade) {
        if (engine::CanvasGroup* group = canvasGroup.get())
            group->alpha = enabledOnAwake ? 1.0f : 0.0f;
    }
    if (affectCanvasGroupRaycast)
        SetInput(enabledOnAwake);
}

void UIBehaviourBase::Open() {
    if (engine::Canvas* c = canvas.get())
        c->SetEnabled(true);
    if (affectCanvasGroupRaycast)
        SetInput(true);
    if (useFade)
        FadeTo(1.0f, fadeSpeed, false);
    if (useAnim) {
        if (engine::Animator* animator = anim.get()) {
            animator->SetEnabled(true);
            animator->SetController(animator->controller());  // back to its default state
            animator->SetTrigger(openTrigger);
        }
    }
}

void UIBehaviourBase::Close() {
    if (affectCanvasGroupRaycast)
        SetInput(false);
    // With fadeSpeed at 0.2 this takes 0.4 seconds. Its end switches the canvas off, which matters
    // when an animation leaves the canvas on below.
    if (useFade)
        FadeTo(0.0f, 2.0 * fadeSpeed, true);
    if (useAnim) {
        if (engine::Animator* animator = anim.get())
            animator->SetTrigger(closeTrigger);
        return;  // the animation hides the panel; the canvas stays on meanwhile
    }
    if (engine::Canvas* c = canvas.get())
        c->SetEnabled(false);
}

bool UIBehaviourBase::IsOpen() const {
    const engine::Canvas* c = canvas.get();
    return c && c->enabled();
}

void UIBehaviourBase::SetInput(bool on) {
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->interactable = on;
        group->blocksRaycasts = on;
    }
}

void UIBehaviourBase::FadeTo(float alpha, double seconds, bool disableAtEnd) {
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group)
        return;
    // A fade still running belongs to the last open or close: left alone, a fade-out's end would
    // switch off a panel opened again meanwhile.
    fade_.Kill();
    // In case the group is destroyed while the fade runs, the callbacks hold a handle and check it
    // instead of keeping the raw pointer.
    const engine::Handle<engine::CanvasGroup> target(*group);
    fade_ = scene().tweens().Property<float>([target] { return target ? target->alpha : 0.0f; },
                                             [target](const float& value) {
                                                 if (target)
                                                     target->alpha = value;
                                             },
                                             alpha, seconds, group);
    if (disableAtEnd) {
        const engine::Handle<engine::Canvas> shown = canvas;
        fade_.OnComplete([shown] {
            if (shown)
                shown->SetEnabled(false);
        });
    }
}

}  // namespace game
