#include "game/progression/UpgradeCanvas.h"

#include "engine/core/Scene.h"
#include "game/progression/UpgradeButton.h"

namespace game {

UpgradeCanvas* UpgradeCanvas::Instance = nullptr;

void UpgradeCanvas::OnCreate() {
    if (!Instance) Instance = this;
}

void UpgradeCanvas::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UpgradeCanvas::Clear() {
    for (const auto& button : upgradeButtonLists) {
        if (button) scene().Destroy(button->gameObject());
    }
    upgradeButtonLists.clear();
}

void UpgradeCanvas::AddElement(UpgradeData& track) {
    engine::GameObject* container = ViewParentTransform ? ViewParentTransform.get() : &gameObject();
    engine::GameObject& created = scene().Instantiate(buttonTemplate_, engine::Vec3(0.0f), engine::kIdentityRotation,
                                                      &container->transform());
    UpgradeButton* button = created.GetComponent<UpgradeButton>();
    if (!button) return;
    button->SetData(track);
    upgradeButtonLists.emplace_back(button);
}

}  // namespace game
