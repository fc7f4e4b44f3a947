/*
 * Passes the tutorial's texts to two labels and opens or closes the panel that holds them. Each
 * reference is checked on its own, so a missing label or panel skips just its part of the work.
 * Being held aside is separate from being open, and IsShown asks the panel alone.
 */
#include "game/onboarding/MessageHub.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBehaviourBase.h"

namespace game {

MessageHub* MessageHub::Instance = nullptr;

void MessageHub::OnCreate() {
    if (!Instance)
        Instance = this;
}

void MessageHub::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void MessageHub::Show() {
    if (UIBehaviourBase* panel = myUIBehaviourBase.get())
        panel->Open();
}

void MessageHub::Hide() {
    if (UIBehaviourBase* panel = myUIBehaviourBase.get())
        panel->Close();
    SetMainText("");
    SetSmallText("");
}

void MessageHub::SetMainText(const std::string& text) {
    if (engine::Text* label = mainText.get())
        label->SetText(text);
}

void MessageHub::SetSmallText(const std::string& text) {
    if (engine::Text* label = smallText.get())
        label->SetText(text);
}

// The panel's backdrop, pictures and lines go; the panel itself stays open or closed as it was.
void MessageHub::SetHeldAside(bool aside) {
    heldAside_ = aside;
    // Images on this object need switching one by one: deactivating the object itself would take
    // the hub down with them.
    for (engine::Image* backdrop : gameObject().GetComponents<engine::Image>())
        backdrop->SetEnabled(!aside);
    // Release activates every direct child, whatever its state was before the drag.
    for (engine::Transform* child : transform().children())
        child->gameObject().SetActive(!aside);
}

bool MessageHub::IsShown() const {
    const UIBehaviourBase* panel = myUIBehaviourBase.get();
    return panel && panel->IsOpen();
}

}  // namespace game
