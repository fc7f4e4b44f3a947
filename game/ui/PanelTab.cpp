/*
 * Switches a tab between its selected and unselected look. The first tick and a click go through
 * SetSelected or SetUnselected, which record the state, restyle the tab through Show and then
 * raise their event, so a listener finds isSelected already up to date.
 */
#include "game/ui/PanelTab.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace game {

void PanelTab::OnFirstTick() {
    if (selectedInAwake) {
        SetSelected();
    } else {
        SetUnselected();
    }
}

// The tab is already selected when OnTabClick runs, and a click on a selected tab raises both
// events again.
void PanelTab::OnTabClickInput() {
    SetSelected();
    OnTabClick.Invoke(*this);
}

void PanelTab::SetSelected() {
    selected_ = true;
    Show(selectedColor, activeScaleFactor);
    OnSelected.Invoke();
}

void PanelTab::SetUnselected() {
    selected_ = false;
    Show(unselectedColor, 1.0f);
    OnUnselected.Invoke();
}

void PanelTab::Show(const engine::Color& color, float scale) {
    engine::TweenManager& tweens = scene().tweens();
    if (engine::Image* image = buttonImage.get()) {
        // Killed even when no fade follows, since an older fade would go on writing over the
        // colour set directly below.
        colorTween_.Kill();
        if (colorFadeTransition) {
            const engine::Handle<engine::Image> target(*image);
            colorTween_ =
                tweens.Property<engine::Color>([target] { return target ? target->color : engine::Color{}; },
                                               [target](const engine::Color& value) {
                                                   if (target)
                                                       target->color = value;
                                               },
                                               color, kColorSeconds, image);
        } else {
            image->color = color;
        }
    }
    if (engine::GameObject* animated = _gameObjectToAnimate.get()) {
        scaleTween_.Kill();
        scaleTween_ = tweens.Scale(animated->transform(), scale, kScaleSeconds);
        scaleTween_.SetEase(engine::Ease::OutBack);
    }
}

}  // namespace game
