#include "game/progression/PanelSelectionButton.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace game {

// Only a change of state moves it: a second press on the page shown must not restart the tween.
void PanelSelectionButton::Select() {
    if (selected_)
        return;
    selected_ = true;
    ScaleTo(kSelectedScale);
}

void PanelSelectionButton::Deselect() {
    if (!selected_)
        return;
    selected_ = false;
    ScaleTo(1.0f);
}

void PanelSelectionButton::ScaleTo(float scale) {
    engine::TweenManager& tweens = scene().tweens();
    tweens.Kill(gameObject());
    tweens.Scale(transform(), scale, kScaleSeconds);
}

}  // namespace game
