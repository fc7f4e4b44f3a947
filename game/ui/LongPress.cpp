/*
 * Times a press in real time and fires its event once when the hold is long enough.
 */
#include "game/ui/LongPress.h"

#include "engine/core/Clock.h"

namespace game {

void LongPress::OnPointerDown(const engine::PointerEventData&) {
    pressed_ = true;
    fired_ = false;
    held_ = 0.0;
}

void LongPress::OnPointerUp(const engine::PointerEventData&) {
    // fired_ stays set after release so that ConsumeLongPress can still report it to the click.
    pressed_ = false;
}

void LongPress::OnDisable() {
    pressed_ = false;
    held_ = 0.0;
}

void LongPress::Tick() {
    if (!pressed_ || fired_)
        return;
    held_ += clock().unscaledDeltaTime();
    if (held_ < holdSeconds)
        return;
    fired_ = true;
    OnLongPress.Invoke();
}

bool LongPress::ConsumeLongPress() {
    const bool fired = fired_;
    fired_ = false;
    return fired;
}

}  // namespace game
