/*
 * Runs one focus mask at a time from named entries. ShowFocusMask and HideFocusMask each stop the
 * pending routine and start another, which after its delay calls ShowEntry or HideNow. ShowEntry
 * sets current_ and following_, places the hole, fills in text and hand and fades the overlay in;
 * LateTick then keeps hole and hand on the target. HideNow clears both fields at once, so
 * following ends as the fade out begins, and the objects are switched off when that fade
 * completes. current_ points into eventForFocusMasks, so that list must not be resized while an
 * entry is shown.
 */
#include "game/onboarding/UIOnBoardingScreen.h"

#include <optional>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/onboarding/UIOnboardingHand.h"

namespace game {

UIOnBoardingScreen* UIOnBoardingScreen::Instance = nullptr;

namespace {

// Averages the four corners, which gives the middle wherever the pivot lies: corners at x 0, 0,
// 200 and 200 give 100. An inactive rect, or one without a canvas, has no centre.
std::optional<engine::Vec2> ScreenCentre(const engine::RectTransform& rect) {
    const engine::Canvas* canvas = rect.canvas();
    if (!canvas || !rect.gameObject().activeInHierarchy())
        return std::nullopt;
    engine::Vec2 centre(0.0f);
    for (const engine::Vec2& corner : rect.CanvasCorners())
        centre += corner * 0.25f;
    return canvas->CanvasToScreen(centre);
}

std::string WithLineBreaks(const std::string& text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound on i + 1 keeps a lone backslash at the end of the text as it is. A matched
        // pair becomes one character, so the second one is skipped.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            lines += '\n';
            ++i;
        } else {
            lines += text[i];
        }
    }
    return lines;
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get())
        o->SetActive(active);
}

}  // namespace

void UIOnBoardingScreen::OnCreate() {
    if (!Instance)
        Instance = this;
    if (engine::CanvasGroup* group = focusParentCanvasGroup.get())
        group->alpha = 0.0f;
    // Remembered here because OnFadeStart overwrites the image's alpha, with 0 for a noBlackFade
    // entry.
    if (const engine::Image* dark = darkening.get())
        darkAlpha_ = dark->color.a;
    SetActive(focusSubParent, false);
    SetActive(raycastBlockerForAllScreen, false);
    SetActive(focusParent, false);
}

void UIOnBoardingScreen::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

UIOnBoardingScreen::EventForFocusMask* UIOnBoardingScreen::FindEntry(const std::string& name) {
    for (EventForFocusMask& entry : eventForFocusMasks) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

// An entry already on screen keeps its old target until it is shown again, because ShowEntry
// copies the target into following_.
void UIOnBoardingScreen::ChangeTargetForFocusMask(const std::string& name, engine::RectTransform* target) {
    if (EventForFocusMask* entry = FindEntry(name))
        entry->target = engine::Handle<engine::RectTransform>(target);
}

void UIOnBoardingScreen::ShowFocusMask(const std::string& name, float delay, engine::RectTransform* target) {
    StopRoutine(routine_);
    // Set at the request, before the delay has run, whereas current_ waits for ShowEntry.
    shown_ = true;
    routine_ = StartRoutine(ShowAfter(name, delay, engine::Handle<engine::RectTransform>(target)));
}

void UIOnBoardingScreen::HideFocusMask(float delay) {
    StopRoutine(routine_);
    shown_ = false;
    routine_ = StartRoutine(HideAfter(delay));
}

// The name is taken by value and the target as a handle because the routine outlives the call: the
// caller's string may be gone after the delay, and so may the target.
engine::Routine UIOnBoardingScreen::ShowAfter(std::string name, double delay,
                                              engine::Handle<engine::RectTransform> target) {
    if (delay > 0.0)
        co_await engine::Wait(delay);
    EventForFocusMask* entry = FindEntry(name);
    if (!entry)
        co_return;
    // The new target stays in the entry, so a later show without a target uses it again.
    if (target)
        entry->target = target;
    ShowEntry(*entry);
    if (entry->hideWithInput) {
        // Without this pause, the press that led to the mask could also dismiss it.
        co_await engine::Wait(kIgnoreInputSeconds);
        co_await engine::Until([this] {
            const engine::Pointer* pointer = scene().input().primaryPointer();
            return pointer && pointer->down;
        });
        shown_ = false;
        // Calls HideNow directly, as HideFocusMask would stop the very routine that is running
        // here.
        HideNow();
    }
}

engine::Routine UIOnBoardingScreen::HideAfter(double delay) {
    if (delay > 0.0)
        co_await engine::Wait(delay);
    HideNow();
}

void UIOnBoardingScreen::ShowEntry(EventForFocusMask& entry) {
    current_ = &entry;
    SetActive(focusParent, true);
    if (engine::RectTransform* hole = focusMaskParent.get())
        hole->gameObject().SetActive(true);
    SetActive(focusSubParent, false);

    following_ = entry.target;
    if (engine::RectTransform* hole = focusMaskParent.get()) {
        hole->sizeDelta = entry.sizeDeltaFocusMask;
        engine::Vec3 local = hole->gameObject().transform().localPosition();
        local.z = 0.0f;
        hole->gameObject().transform().SetLocalPosition(local);
        // Only a fixed place is set here; with a target, FollowTarget works out the position and
        // adds the offset itself.
        if (!following_)
            hole->anchoredPosition = entry.anchoredPositionFocusMask + entry.offsetFocusMask;
    }
    // Run now rather than at the next LateTick, because OnFadeStart places the hand from the
    // hole's position.
    FollowTarget();

    // The content comes on as the fade begins.
    OnFadeStart(entry);
    FadeOverlay(1.0f, kFadeInSeconds, false);
}

void UIOnBoardingScreen::OnFadeStart(const EventForFocusMask& entry) {
    // Set on every show, so a transparent entry does not leave the next one without its darkening.
    if (engine::Image* dark = darkening.get())
        dark->color.a = entry.noBlackFade ? 0.0f : darkAlpha_;
    SetActive(focusSubParent, true);
    if (engine::CanvasGroup* group = focusParentCanvasGroup.get()) {
        group->blocksRaycasts = entry.lockInput;
        group->interactable = entry.lockInput;
    }
    if (engine::Image* dark = darkening.get())
        dark->raycastTarget = entry.lockInput;
    SetActive(explanationTextLayout, entry.useText);
    if (entry.useText) {
        if (engine::Text* text = explanationText.get())
            text->SetText(WithLineBreaks(entry.explanationText));
    }
    UIOnboardingHand* pointer = hand.get();
    if (!pointer)
        return;
    if (!entry.useHand) {
        pointer->Hide();
        return;
    }
    PlaceHand(entry);
    pointer->ShowTap();
    // The turn goes on the hand's own object while the clip scales its visible part, so neither
    // disturbs the other. It is written for both cases, or the 80 degrees of one entry would stay
    // on for the next.
    pointer->gameObject().transform().SetLocalEulerAngles(
        engine::Vec3(0.0f, 0.0f, entry.rotateHand ? kHandRotation : 0.0f));
}

void UIOnBoardingScreen::PlaceHand(const EventForFocusMask& entry) {
    UIOnboardingHand* pointer = hand.get();
    engine::RectTransform* hole = focusMaskParent.get();
    engine::RectTransform* rect = pointer ? pointer->Rect() : nullptr;
    if (!rect || !hole)
        return;
    // The anchors are copied first so that both anchored positions count from the same anchors. A
    // hole at (100, 50) with a hand offset of (30, -40) then puts the hand at (130, 10).
    rect->anchorMin = hole->anchorMin;
    rect->anchorMax = hole->anchorMax;
    rect->anchoredPosition = hole->anchoredPosition + entry.anchoredPositionHand;
}

void UIOnBoardingScreen::HideNow() {
    // Cleared before the fade starts, since the fade's completion takes a set current_ to mean
    // that another entry has come up.
    current_ = nullptr;
    following_.Reset();
    FadeOverlay(0.0f, kFadeOutSeconds, true);
}

void UIOnBoardingScreen::FadeOverlay(float alpha, double seconds, bool deactivateAtEnd) {
    engine::CanvasGroup* group = focusParentCanvasGroup.get();
    if (!group)
        return;
    // Input is released as the fade out begins, not 0.3 seconds later when it ends.
    if (deactivateAtEnd) {
        group->blocksRaycasts = false;
        group->interactable = false;
    }
    engine::TweenManager& tweens = scene().tweens();
    // A fade in and a fade out must not both write the alpha, so the running one is killed first.
    tweens.Kill(*group);
    // The tween's callbacks hold handles and test them, because the group or the screen may be
    // destroyed before the tween ends.
    const engine::Handle<engine::CanvasGroup> target(*group);
    engine::TweenHandle fade = tweens.Property<float>([target] { return target ? target->alpha : 0.0f; },
                                                      [target](const float& value) {
                                                          if (target)
                                                              target->alpha = value;
                                                      },
                                                      alpha, seconds, group);
    if (!deactivateAtEnd)
        return;
    const engine::Handle<UIOnBoardingScreen> self(*this);
    fade.OnComplete([self] {
        UIOnBoardingScreen* screen = self.get();
        if (!screen || screen->current_)
            return;  // shown again meanwhile
        SetActive(screen->focusSubParent, false);
        if (engine::RectTransform* hole = screen->focusMaskParent.get())
            hole->gameObject().SetActive(false);
        SetActive(screen->focusParent, false);
        if (UIOnboardingHand* pointer = screen->hand.get())
            pointer->Hide();
    });
}

void UIOnBoardingScreen::LateTick() {
    FollowTarget();
}

// The hole keeps to its target's place on the screen, wherever the target moves.
void UIOnBoardingScreen::FollowTarget() {
    engine::RectTransform* hole = focusMaskParent.get();
    const engine::RectTransform* target = following_.get();
    if (!hole || !target || !current_)
        return;
    const std::optional<engine::Vec2> screen = ScreenCentre(*target);
    if (!screen)
        return;
    // The position is set afresh before the offset is added; otherwise the offset would pile up
    // frame after frame. The hand comes last, as it is placed from the finished hole.
    hole->SetScreenPosition(*screen);
    hole->anchoredPosition += current_->offsetFocusMask;
    PlaceHand(*current_);
}

std::optional<engine::Vec2> UIOnBoardingScreen::HoleOnScreen() const {
    const engine::RectTransform* hole = focusMaskParent.get();
    // Gives nothing from HideNow on, even while the overlay is still fading out.
    if (!hole || !current_)
        return std::nullopt;
    return ScreenCentre(*hole);
}

}  // namespace game
