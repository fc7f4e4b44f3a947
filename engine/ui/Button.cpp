/*
 * Turns pointer clicks into onClick calls while the button is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(gameObject()).interactable;
}

void Button::OnPointerClick(const PointerEventData&) {
    // Checked afresh at each click; a refused one is dropped, not deferred.
    if (IsInteractable())
        onClick.Invoke();
}

}  // namespace engine
