/*
 * Builds a list of upgrade buttons from a template, one for each AddElement call, and destroys
 * them in Clear. The list's length doubles as the next row's index, so a button is appended only
 * after it has been placed.
 */
#include "game/progression/UpgradeCanvas.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/UpgradeButton.h"

namespace game {

void UpgradeCanvas::OnCreate() {
    ClaimInstance();
}

void UpgradeCanvas::OnDestroy() {
    ReleaseInstance();
}

void UpgradeCanvas::Clear() {
    for (const auto& button : upgradeButtonLists) {
        // A button may have been destroyed elsewhere, so its handle is tested first.
        if (button)
            scene().Destroy(button->gameObject());
    }
    upgradeButtonLists.clear();
}

void UpgradeCanvas::AddElement(UpgradeData& track) {
    engine::GameObject* container = ViewParentTransform ? ViewParentTransform.get() : &gameObject();
    engine::GameObject& created = scene().Instantiate(buttonTemplate_, engine::Vec3(0.0f),
                                                      engine::kIdentityRotation, &container->transform());
    UpgradeButton* button = created.GetComponent<UpgradeButton>();
    if (!button)
        return;
    if (auto* rect = created.GetComponent<engine::RectTransform>(); rect && rowHeight > 0.0f) {
        // One under the other across the container, which grows to hold them for its scroll view.
        rect->SetAnchors(engine::Vec2(0.0f), engine::Vec2(1.0f, 0.0f));
        rect->pivot = engine::Vec2(0.5f, 0.0f);
        // With a rowHeight of 100, the third button finds two in the list: it sits at 200 and the
        // content's size becomes 300.
        rect->anchoredPosition =
            engine::Vec2(0.0f, rowHeight * static_cast<float>(upgradeButtonLists.size()));
        if (auto* content = container->GetComponent<engine::RectTransform>())
            content->sizeDelta.y = rowHeight * static_cast<float>(upgradeButtonLists.size() + 1);
    }
    button->SetData(track);
    upgradeButtonLists.emplace_back(button);
}

}  // namespace game
