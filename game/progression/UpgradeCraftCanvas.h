#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"

namespace game {

class UIBehaviourBase;

// The upgrade and craft panel: open or closed, and who wants to know when that changes.
class UpgradeCraftCanvas : public engine::Component, public engine::InstanceSlot<UpgradeCraftCanvas> {
public:
    void OnCreate() override;
    void OnDestroy() override;

    void DisplayUpgradeCraftPanelCanvas();
    void HideUpgradeCraftPanelCanvas();
    // The HUD button's action: opens a closed panel, closes an open one.
    void TogglePanel();
    bool PanelState() const;

    engine::Event<bool> OnPanelStateChange;  ///< true on open
    engine::Handle<UIBehaviourBase> myUIBehaviourBase;
};

}  // namespace game
