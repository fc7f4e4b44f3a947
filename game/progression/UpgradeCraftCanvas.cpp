/*
 * Opens and closes a panel and announces each request. The open state is not stored here:
 * TogglePanel decides by asking the panel's behaviour.
 */
#include "game/progression/UpgradeCraftCanvas.h"

#include "game/ui/UIBehaviourBase.h"

namespace game {

void UpgradeCraftCanvas::OnCreate() {
    ClaimInstance();
}

void UpgradeCraftCanvas::OnDestroy() {
    ReleaseInstance();
}

void UpgradeCraftCanvas::DisplayUpgradeCraftPanelCanvas() {
    if (UIBehaviourBase* panel = myUIBehaviourBase.get())
        panel->Open();
    // Sent even if the panel was already open or is unset, so listeners may hear the same state
    // twice.
    OnPanelStateChange.Invoke(true);
}

void UpgradeCraftCanvas::HideUpgradeCraftPanelCanvas() {
    if (UIBehaviourBase* panel = myUIBehaviourBase.get())
        panel->Close();
    OnPanelStateChange.Invoke(false);
}

void UpgradeCraftCanvas::TogglePanel() {
    if (PanelState()) {
        HideUpgradeCraftPanelCanvas();
    } else {
        DisplayUpgradeCraftPanelCanvas();
    }
}

bool UpgradeCraftCanvas::PanelState() const {
    const UIBehaviourBase* panel = myUIBehaviourBase.get();
    return panel && panel->IsOpen();
}

}  // namespace game
