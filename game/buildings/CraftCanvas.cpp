#include "game/buildings/CraftCanvas.h"

#include "engine/core/Scene.h"
#include "game/buildings/BuildingCraftSlotCanvas.h"

namespace game {

void CraftCanvas::Clear() {
    for (const engine::Handle<BuildingCraftSlotCanvas>& slot : _buildingCraftSlotCanvasList) {
        if (slot)
            scene().Destroy(slot->gameObject());
    }
    _buildingCraftSlotCanvasList.clear();
}

}  // namespace game
