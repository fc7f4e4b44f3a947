/*
 * Turns pointer events on a button into a pressed state with its own sprite and face position, and
 * passes them on as down, up and click events. A press sets alreadyDown_; pointer up, pointer exit
 * or a long drag ends it through Release, whose callers check that flag first, so one press gives
 * one release. With onScrollRect set, a press also starts DragWatch, which cancels it once the
 * pointer has travelled too far.
 */
#include "game/buildings/BigButtonHolding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BigButtonHolding::OnCreate() {
    engine::GameObject* animated = overrideAnimTarget && animTarget ? animTarget.get() : &gameObject();
    target_ = engine::Handle<engine::GameObject>(animated);
    initialScale_ = animated->transform().localScale();
}

void BigButtonHolding::OnDisable() {
    if (engine::GameObject* animated = target_.get())
        animated->transform().SetLocalScale(initialScale_);
    alreadyDown_ = false;
}

void BigButtonHolding::OnPointerDown(const engine::PointerEventData& data) {
    onDownEvent.Invoke();
    if (engine::Image* image = buttonImage.get())
        image->sprite = downButtonSprite;
    if (onScrollRect) {
        SetTriggerReceives(true);
        startTouchPos_ = data.position;
        dragTouchPos_ = data.position;
        StopRoutine(dragWatch_);
        dragWatch_ = StartRoutine(DragWatch());
    }
    // A second down during a press has still fired onDownEvent and restarted the watch, but the
    // face is already in place.
    if (alreadyDown_)
        return;
    if (inputAnim)
        PlaceFace(anchoredPositionDown);
    alreadyDown_ = true;
}

void BigButtonHolding::OnPointerUp(const engine::PointerEventData&) {
    if (alreadyDown_)
        Release();
}

void BigButtonHolding::OnPointerExit(const engine::PointerEventData&) {
    if (alreadyDown_)
        Release();
}

void BigButtonHolding::OnPointerClick(const engine::PointerEventData&) {
    onClickEvent.Invoke();
}

void BigButtonHolding::SetSpriteButton() {
    if (engine::Image* image = buttonImage.get())
        image->sprite = alreadyDown_ ? downButtonSprite : upButtonSprite;
}

void BigButtonHolding::Release() {
    onUpEvent.Invoke();
    if (engine::Image* image = buttonImage.get())
        image->sprite = upButtonSprite;
    if (blockRaycastingAfterClick)
        StartRoutine(PauseAfterRelease());
    if (inputAnim)
        PlaceFace(anchoredPositionUp);
    // Cleared last, so listeners of onUpEvent still see the button as down.
    alreadyDown_ = false;
}

void BigButtonHolding::PlaceFace(const engine::Vec2& offsets) {
    engine::RectTransform* face = preparationStateRectTransform.get();
    if (!face)
        return;
    // Offsets are (top, bottom): in our y-down interface space the top edge is offsetMin.y.
    face->SetOffsetMin(engine::Vec2(face->offsetMin().x, offsets.x));
    // The bottom edge takes the opposite sign: offsets (12, 8) give offsetMin.y 12 and offsetMax.y
    // -8, both edges moving inward.
    face->SetOffsetMax(engine::Vec2(face->offsetMax().x, -offsets.y));
}

void BigButtonHolding::SetTriggerReceives(bool receives) {
    if (engine::Image* trigger = imageTrigger.get())
        trigger->raycastTarget = receives;
}

engine::Routine BigButtonHolding::DragWatch() {
    for (;;) {
        if (const engine::Pointer* pointer = scene().input().primaryPointer())
            dragTouchPos_ = pointer->position;
        // Straight-line distance from the press point: 30 across and 40 down is exactly 50 and
        // still a press; anything beyond is a scroll.
        if (glm::distance(dragTouchPos_, startTouchPos_) > kDragCancelPixels) {
            SetTriggerReceives(false);
            if (alreadyDown_)
                Release();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine BigButtonHolding::PauseAfterRelease() {
    SetTriggerReceives(false);
    co_await engine::Wait(blockingDelay);
    SetTriggerReceives(true);
}

}  // namespace game
