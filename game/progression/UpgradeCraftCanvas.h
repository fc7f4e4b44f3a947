#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
}

namespace game {

// The upgrade and craft panel: open or closed, and who wants to know when that changes.
class UpgradeCraftCanvas : public engine::Component {
public:
    static UpgradeCraftCanvas* Instance;

    void OnCreate() override;
    void OnDestroy() override;

    void DisplayUpgradeCraftPanelCanvas();
    void HideUpgradeCraftPanelCanvas();
    bool PanelState() const;

    engine::Event<bool> OnPanelStateChange;  ///< true on open
    engine::Handle<engine::Canvas> panelCanvas;  ///< its canvas; enabled while open
};

}  // namespace game
