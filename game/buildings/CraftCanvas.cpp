/*
 * Builds a row of slot objects from the world's chain of requests and keeps them current by
 * polling: a timer asks each living slot to redraw itself. Filling starts by clearing, so it can
 * be repeated without doubling the rows.
 */
#include "game/buildings/CraftCanvas.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/buildings/BuildingCraftSlotCanvas.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"

namespace game {

void CraftCanvas::WorldBegin(World& world) {
    HeartholdWorldInstance* registry = world.heartholdWorldInstance();
    if (BuildingManager* manager = registry ? registry->buildingManager() : nullptr)
        ShowRequests(*manager);
}

void CraftCanvas::ShowRequests(BuildingManager& manager) {
    Clear();
    engine::GameObject& parent = ViewParentTransform ? *ViewParentTransform : gameObject();
    for (std::size_t i = 0; i < manager.requests.size(); ++i) {
        engine::GameObject& made = scene().Instantiate(slotTemplate, engine::Vec3(0.0f),
                                                       engine::kIdentityRotation, &parent.transform());
        BuildingCraftSlotCanvas* slot = made.GetComponent<BuildingCraftSlotCanvas>();
        if (!slot)
            continue;
        // Full-width anchors let the row stretch with its parent, and the offset is measured from
        // the parent's y = 0 edge: with a rowHeight of 120, request 2 sits at 240.
        if (auto* rect = made.GetComponent<engine::RectTransform>(); rect && rowHeight > 0.0f) {
            rect->SetAnchors(engine::Vec2(0.0f), engine::Vec2(1.0f, 0.0f));
            rect->pivot = engine::Vec2(0.5f, 0.0f);
            rect->anchoredPosition = engine::Vec2(0.0f, rowHeight * static_cast<float>(i));
        }
        slot->ShowRequest(*this, manager, static_cast<int>(i));
        _buildingCraftSlotCanvasList.emplace_back(*slot);
    }
    // The parent is sized to hold the rows: 5 requests at 120 make it 600 high.
    if (auto* content = parent.GetComponent<engine::RectTransform>(); content && rowHeight > 0.0f)
        content->sizeDelta.y = rowHeight * static_cast<float>(manager.requests.size());
    UpdateData();
}

void CraftCanvas::UpdateData() {
    // Reset here rather than in Tick, so a direct call also puts off the next timed redraw.
    sinceRefresh_ = 0.0;
    for (const engine::Handle<BuildingCraftSlotCanvas>& slot : _buildingCraftSlotCanvasList) {
        if (slot)
            slot->UpdateData();
    }
}

void CraftCanvas::Tick() {
    // Unscaled time keeps the list refreshing while game time is slowed or stopped.
    sinceRefresh_ += clock().unscaledDeltaTime();
    if (sinceRefresh_ >= kRefreshSeconds)
        UpdateData();
}

void CraftCanvas::Clear() {
    for (const engine::Handle<BuildingCraftSlotCanvas>& slot : _buildingCraftSlotCanvasList) {
        if (slot)
            scene().Destroy(slot->gameObject());
    }
    _buildingCraftSlotCanvasList.clear();
}

}  // namespace game
