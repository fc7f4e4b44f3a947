/*
 * Drives the price board over a building site. BuildingElement opens it with Display, fills it
 * through SetData, marks it paid with SetCompletedVisual and closes it with Reset when the level
 * is done. The canvas itself stores no amounts: they live in the two row components, which compare
 * them with the inventories at each refresh.
 */
#include "game/buildings/BuildingElementCanvas.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/buildings/BuildingElementUnitCanvas.h"
#include "game/buildings/BuildingManager.h"

namespace game {
namespace {

void ShowRow(const engine::Handle<BuildingElementUnitCanvas>& row, bool shown) {
    if (row)
        row->gameObject().SetActive(shown);
}

}  // namespace

void BuildingElementCanvas::OnCreate() {
    Hide();
}

void BuildingElementCanvas::Display() {
    if (panel)
        panel->SetEnabled(true);
}

// Removes only the signs of a paid construction. The board stays open or closed as it was; closing
// it is left to Reset.
void BuildingElementCanvas::Hide() {
    if (completedBadge)
        completedBadge->SetActive(false);
    if (constructionStripes)
        constructionStripes->SetActive(false);
}

void BuildingElementCanvas::Reset() {
    Hide();
    if (panel)
        panel->SetEnabled(false);
}

void BuildingElementCanvas::SetData(const ResourceNeedSet::NeedData& cost, int) {
    // Both rows start hidden, so a resource from the previous price does not stay on the board
    // when the new price lacks it.
    ShowRow(woodUnitCanvas, false);
    ShowRow(stoneUnitCanvas, false);
    for (const ResourceNeedSet::UpgradeDataResourcesUnit& unit : cost.resourcesNeeds) {
        if (!unit.neededResource)
            continue;
        const engine::Handle<BuildingElementUnitCanvas>& row =
            unit.neededResource->resourceType == ResourceTypeEnum::Wood ? woodUnitCanvas : stoneUnitCanvas;
        if (!row)
            continue;
        row->Set(unit.needAmount);
        ShowRow(row, unit.needAmount > 0);
    }
    UpdateVisual();
}

void BuildingElementCanvas::UpdateVisual() {
    if (woodUnitCanvas)
        woodUnitCanvas->UpdateVisual();
    if (stoneUnitCanvas)
        stoneUnitCanvas->UpdateVisual();
    const BuildingManager* manager = BuildingManager::Current();
    if (manager && manager->ports.buildButton)
        manager->ports.buildButton->UpdateVisual();
}

void BuildingElementCanvas::SetCompletedVisual() {
    if (constructionStripes)
        constructionStripes->SetActive(true);
    engine::GameObject* badge = completedBadge.get();
    if (!badge)
        return;
    // Scaled to 0 before activation, so the badge does not flash at full size. Ending the old
    // tween keeps it from pulling against the new one.
    scene().tweens().Kill(*badge);
    badge->transform().SetLocalScale(engine::Vec3(0.0f));
    badge->SetActive(true);
    scene().tweens().Scale(badge->transform(), 1.0f, kBadgeSeconds).SetEase(engine::Ease::OutBack);
}

}  // namespace game
