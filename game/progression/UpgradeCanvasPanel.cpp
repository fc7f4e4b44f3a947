/*
 * Shows and hides a page through its CanvasGroup, leaving the object itself active.
 * AwakeByUpgradeCanvas gives the page its index and starts it hidden. Hide also deselects the
 * page's button, while Display leaves the button alone.
 */
#include "game/progression/UpgradeCanvasPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/progression/PanelSelectionButton.h"

namespace game {

void UpgradeCanvasPanel::AwakeByUpgradeCanvas(int index) {
    index_ = index;
    Hide();
    if (PanelSelectionButton* button = selectionButton.get())
        button->pageIndex = index;
}

void UpgradeCanvasPanel::Hide() {
    if (engine::CanvasGroup* group = Group()) {
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    if (PanelSelectionButton* button = selectionButton.get())
        button->Deselect();
}

void UpgradeCanvasPanel::Display() {
    engine::TweenManager& tweens = scene().tweens();
    for (std::size_t i = 0; i < elementToAnim.size(); ++i) {
        engine::GameObject* element = elementToAnim[i].get();
        if (!element)
            continue;
        // Set at once, so an element stays invisible while its delay runs.
        element->transform().SetLocalScale(engine::Vec3(0.0f));
        engine::TweenHandle pop = tweens.Scale(element->transform(), 1.0f, kPopSeconds);
        // The third element starts at 0.12 seconds and ends at 0.27. An unset element still uses
        // up its slot.
        pop.SetDelay(kPopStagger * static_cast<double>(i));
        if (animCurve) {
            pop.SetEase(animCurve);
        } else {
            pop.SetEase(engine::Ease::OutBack);
        }
    }
    if (engine::CanvasGroup* group = Group()) {
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

void UpgradeCanvasPanel::ForceSelection() {
    if (PanelSelectionButton* button = selectionButton.get())
        button->Select();
}

// No separate flag is kept: blocksRaycasts, which Hide and Display set, is the state. Without a
// CanvasGroup the page counts as hidden.
bool UpgradeCanvasPanel::isShown() const {
    const engine::CanvasGroup* group = Group();
    return group && group->blocksRaycasts;
}

engine::CanvasGroup* UpgradeCanvasPanel::Group() const {
    return GetComponent<engine::CanvasGroup>();
}

}  // namespace game
