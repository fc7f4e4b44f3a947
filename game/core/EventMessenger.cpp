/*
 * Judges on release whether a press was short enough for a tap, then casts up to two rays from the
 * camera and sends a tap to what each one hits. The two rays are independent, so one tap can reach
 * both a clickable object and a collectible.
 */
#include "game/core/EventMessenger.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SendMessage.h"
#include "engine/ui/EventSystem.h"

namespace game {

void EventMessenger::OnCreate() {
    camera_ = engine::Handle<engine::Camera>(scene().mainCamera());
}

void EventMessenger::OnEnable() {
    engine::EventSystem& events = scene().eventSystem();
    downToken_ =
        events.onGameViewDown.Subscribe([this](const engine::PointerEventData&) { OnPointerDown(); });
    upToken_ = events.onGameViewUp.Subscribe(
        [this](const engine::PointerEventData& data) { OnPointerUp(data.position); });
}

void EventMessenger::OnDisable() {
    engine::EventSystem& events = scene().eventSystem();
    events.onGameViewDown.Unsubscribe(downToken_);
    events.onGameViewUp.Unsubscribe(upToken_);
}

void EventMessenger::OnPointerDown() {
    pointerDownMicros_ = clock().timeMicros();
    pointerDownTimestamp = clock().time();
}

void EventMessenger::OnPointerUp(engine::Vec2 screenPosition) {
    // The minimum value means no press has been seen yet; subtracting it would overflow.
    if (pointerDownMicros_ == std::numeric_limits<engine::Micros>::min())
        return;
    // Whole microseconds with the clock's tolerance: nine frames of 1/60 s are 0.15 s, not a hair more.
    const engine::Micros held = clock().timeMicros() - pointerDownMicros_;
    // A press of exactly the threshold still counts as a tap.
    if (held <= engine::ToMicros(tapDurationThreshold) + engine::kTimeTolerance)
        OnPointerTap(screenPosition);
}

void EventMessenger::OnPointerTap(engine::Vec2 screenPosition) {
    // Looks again in case there was no main camera at creation or the old one is gone.
    if (!camera_)
        camera_ = engine::Handle<engine::Camera>(scene().mainCamera());
    if (!camera_)
        return;
    const engine::Ray ray = camera_->ScreenPointToRay(screenPosition);
    // A layer counts only if the camera's eventMask allows it too: 6 & 3 leaves 2.
    SendTap(ray, clickableLayer & camera_->eventMask);
    SendTap(ray, collectibleLayer & camera_->eventMask);
}

void EventMessenger::SendTap(const engine::Ray& ray, engine::LayerMask layer) const {
    engine::RaycastHit hit;
    // An empty mask skips the cast, and hit is read only after a cast that succeeded.
    if (layer == 0 || !scene().physics().Raycast(ray, layer, &hit))
        return;
    engine::SendPointerTap(hit.collider->gameObject());
}

}  // namespace game
