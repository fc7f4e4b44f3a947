// The autoplay player's moves that keep it going from world to world.
#include "app/AutoplayPlayer.h"
#include "game/progression/UpgradeCraftCanvas.h"

namespace app {

bool AutoplayPlayer::LeaveCoveringPanel() {
    game::UpgradeCraftCanvas* panel = game::UpgradeCraftCanvas::Instance;
    if (!panel || !panel->PanelState() || TutorialHoldsUpgrades())
        return false;
    panel->HideUpgradeCraftPanelCanvas();
    Note("closed the upgrade panel to build");
    return true;
}

}  // namespace app
