/*
 * Shows a villager's load as text and its full state as a background tint and a badge that pops in
 * or shrinks away.
 */
#include "game/villagers/VillagerInventoryCanvas.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/villagers/Villager.h"

namespace game {

void VillagerInventoryCanvas::OnFirstTick() {
    // A villager that came back full was told so before this first tick: its badge stays.
    if (engine::GameObject* alert = fullAlertImage.get())
        alert->SetActive(isFull);
    if (engine::HorizontalLayoutGroup* layout = resourcesLayout.get())
        layout->Rebuild();
}

void VillagerInventoryCanvas::SetFullState(bool state) {
    // Only a change of state gets through, so repeated calls with the same state neither restart
    // the badge's tween nor make it pop again.
    if (state == isFull)
        return;
    isFull = state;
    engine::GameObject* alert = fullAlertImage.get();
    if (alert) {
        engine::TweenManager& tweens = scene().tweens();
        // A shrink still running from the last change would otherwise compete with the new scale
        // tween for the same transform.
        tweens.Kill(*alert);
        if (state) {
            alert->transform().SetLocalScale(engine::Vec3(0.0f));
            alert->SetActive(true);
            tweens.Scale(alert->transform(), 1.0f, kAlertSeconds).SetEase(engine::Ease::OutBack);
        } else {
            // The callback runs kAlertSeconds later, when the badge may already be destroyed, so
            // it keeps a handle to test instead of the raw pointer.
            const engine::Handle<engine::GameObject> badge(*alert);
            tweens.Scale(alert->transform(), 0.0f, kAlertSeconds)
                .SetEase(engine::Ease::InBack)
                .OnComplete([badge] {
                    if (badge)
                        badge->SetActive(false);
                });
        }
    }
    if (engine::Image* background = backgroundImage.get())
        background->color = state ? fullColor : notFullColor;
}

void VillagerInventoryCanvas::UpdateUI(int inventoryCount, float capacity) {
    if (engine::Text* text = collectedResourcesText.get())
        text->SetText(Villager::FormatCount(inventoryCount, capacity));
}

}  // namespace game
