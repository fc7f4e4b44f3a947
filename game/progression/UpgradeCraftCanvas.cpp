#include "game/progression/UpgradeCraftCanvas.h"

#include "engine/ui/Canvas.h"

namespace game {

UpgradeCraftCanvas* UpgradeCraftCanvas::Instance = nullptr;

void UpgradeCraftCanvas::OnCreate() {
    if (!Instance) Instance = this;
}

void UpgradeCraftCanvas::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UpgradeCraftCanvas::DisplayUpgradeCraftPanelCanvas() {
    if (engine::Canvas* canvas = panelCanvas.get()) canvas->SetEnabled(true);
    OnPanelStateChange.Invoke(true);
}

void UpgradeCraftCanvas::HideUpgradeCraftPanelCanvas() {
    if (engine::Canvas* canvas = panelCanvas.get()) canvas->SetEnabled(false);
    OnPanelStateChange.Invoke(false);
}

bool UpgradeCraftCanvas::PanelState() const {
    const engine::Canvas* canvas = panelCanvas.get();
    return canvas && canvas->enabled();
}

}  // namespace game
