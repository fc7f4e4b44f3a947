/*
 * Drives the button that leads to the next world and the menu button's red dot, both from the
 * current world's completion. The next-world button redraws at each world's begin and on every
 * completion change, and a press checks the conditions afresh instead of relying on what was
 * drawn. hasSwitchWorld is set by a press and cleared in WorldBegin.
 */
#include "game/core/WorldNextButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace game {
namespace {

bool CurrentWorldComplete() {
    return World::Current && World::Current->CompletionPercentage() >= 1.0f;
}
// Answers false without a GameManager too, which is why CanGoNext tests the instance separately.
bool OnLastWorld() {
    return GameManager::Instance && GameManager::Instance->IsLastWorld();
}

}  // namespace

void WorldNextButton::WorldBegin(World& world) {
    hasSwitchWorld = false;
    completion_.Listen(world, [this](float value) { UpdateVisual(value); });
    UpdateVisual(world.CompletionPercentage());
}

// The argument is only the hook's: what counts is the current world as it stands.
void WorldNextButton::UpdateVisual(float) {
    const bool last = OnLastWorld();
    // Being on the last world outranks completion: a finished last world still gets the lock
    // sprite, with the MAX text.
    const bool open = !last && CurrentWorldComplete();
    if (engine::Image* image = buttonImage.get())
        image->sprite = open ? canNextButtonSprite : lockButtonSprite;
    if (engine::Text* text = buttonText.get())
        text->SetText(last ? kMaxText : open ? kNextText : kLockedText);
}

bool WorldNextButton::CanGoNext() const {
    return CurrentWorldComplete() && GameManager::Instance && !GameManager::Instance->IsLastWorld() &&
           !hasSwitchWorld;
}

void WorldNextButton::OnButtonClick() {
    if (!CanGoNext())
        return;
    hasSwitchWorld = true;  // until the next world begins: a second press mid-switch must not skip one
    GameManager::Instance->GoToNextWorld();
}

void WorldMenuButton::WorldAwake(World& world) {
    completion_.Listen(world, [this](float value) { UpdateVisual(value); });
    UpdateVisual(world.CompletionPercentage());
}

// Works from the value passed in, unlike the next-world button, which looks at World::Current.
void WorldMenuButton::UpdateVisual(float value) {
    if (redDot)
        redDot->SetActive(value >= 1.0f);
}

}  // namespace game
