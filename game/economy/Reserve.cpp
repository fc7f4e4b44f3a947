/*
 * Moves one resource from villagers into a capped store and keeps the display, the build button
 * and the drop zone in step with the count. A villager's touch reaches OffloadResources through
 * the collector's event; what fits goes from the villager's inventory to the reserve's, and
 * UpdateView redraws. The building's level sets the cap, so its init and upgrade hooks redraw too.
 * UpdateView also replays the zone's drop, so a load cut short can go on once there is room.
 */
#include "game/economy/Reserve.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/economy/ReserveBounce.h"
#include "game/economy/ReserveResourcesViewUnit.h"
#include "game/economy/ResourceDataInventorySO.h"

namespace game {

void Reserve::OnCreate() {
    if (!myBuildingElement)
        myBuildingElement = PortHandle<ReserveBuildingPort>(GetComponent<ReserveBuildingPort>());
    // The handlers hold a handle instead of this, so one that runs after the reserve is gone does
    // nothing.
    const engine::Handle<Reserve> self(*this);
    if (ResourceCollector* collector = myResourceCollector.get()) {
        offloadToken_ = collector->OnVillagerInteract.Subscribe(
            [self](engine::Component& villager, ResourceCollector& from,
                   ResourceCollector::Inventories inventories) {
                if (self)
                    self->OffloadResources(villager, from, inventories);
            });
    }
    if (ReserveBuildingPort* element = myBuildingElement.get()) {
        initToken_ = element->InitHook().Subscribe([self] {
            if (self)
                self->UpdateView();
        });
        upgradeToken_ = element->UpgradeHook().Subscribe([self] {
            if (self)
                self->UpdateView();
        });
    }
    // Only loads the count; drawing it is left to the hooks above, since the capacity shown beside
    // it needs the building's level.
    if (myResourcesDataInventorySo)
        myResourcesDataInventorySo->LoadData();
}

void Reserve::OnDestroy() {
    // Hooks of objects already gone went with them.
    if (ResourceCollector* collector = myResourceCollector.get())
        collector->OnVillagerInteract.Unsubscribe(offloadToken_);
    if (ReserveBuildingPort* element = myBuildingElement.get()) {
        element->InitHook().Unsubscribe(initToken_);
        element->UpgradeHook().Unsubscribe(upgradeToken_);
    }
}

ResourceTypeEnum Reserve::Type() const {
    const ResourceDataInventorySO* inventory = myResourcesDataInventorySo;
    return inventory && inventory->myResourceData ? inventory->myResourceData->resourceType
                                                  : ResourceTypeEnum::Wood;
}

int Reserve::GetResourceCount() const {
    return myResourcesDataInventorySo ? myResourcesDataInventorySo->GetInventoryCount() : 0;
}

bool Reserve::HasBeenBuilt() const {
    const ReserveBuildingPort* element = myBuildingElement.get();
    return element && element->GetLevel() > 0;
}

int Reserve::GetCapacity() const {
    const ReserveBuildingPort* element = myBuildingElement.get();
    const int level = element ? element->GetLevel() : 0;
    // The empty test also keeps size() - 1 below from wrapping. With capacities {10, 25}, level 1
    // reads entry 0 and gives 10, while level 5 is held to entry 1 and gives 25.
    if (level <= 0 || capacities.empty())
        return 0;
    // Content gives an entry for every reachable level; past the table the last one holds.
    const std::size_t entry = std::min(static_cast<std::size_t>(level - 1), capacities.size() - 1);
    return std::max(capacities[entry], 0);
}

void Reserve::OffloadResources(engine::Component& villager, ResourceCollector& collector,
                               ResourceCollector::Inventories villagerInventories) {
    // The refusals here and below come before any UpdateView, so a touch that moves nothing does
    // not replay the drop; otherwise a villager waiting at a full reserve would set it off again
    // and again.
    if (!IsAvailable())
        return;
    const ResourceTypeEnum type = Type();
    // A reserve being upgraded keeps out what its own upgrade still lacks.
    const ReserveBuildingPort* element = myBuildingElement.get();
    if (element && element->IsUnderCrafting() && element->GetNeededLeftResource(type) > 0)
        return;

    ResourceDataInventorySO* carried = FindInventoryOfType(villagerInventories, type);
    if (!carried || carried->GetInventoryCount() <= 0)
        return;
    // With 45 of 50 stored and 12 carried, 5 move and the villager keeps 7.
    const int moved = std::min(carried->GetInventoryCount(), GetUnitCountLeftBeforeFull());
    if (moved <= 0)
        return;

    BounceView();
    // Runs before either count changes, so listeners of OnResourcesUnloaded still find the old
    // counts.
    collector.FeedbackCallback(type, moved, villager.transform());
    carried->RemoveResource(moved);
    AddResourceInReserve(type, moved);
    UpdateView();
}

void Reserve::AddResourceInReserve(ResourceTypeEnum, int count) {
    if (myResourcesDataInventorySo)
        myResourcesDataInventorySo->AddResource(count);
    if (const ReserveBuildingPort* element = myBuildingElement.get())
        element->RefreshBuildButton();
    UpdateView();
}

void Reserve::RemoveResource(ResourceTypeEnum, int count) {
    if (myResourcesDataInventorySo)
        myResourcesDataInventorySo->RemoveResource(count);
    if (const ReserveBuildingPort* element = myBuildingElement.get())
        element->RefreshBuildButton();
    // This also replays the drop, so villagers held up by a full reserve can unload into the room
    // just freed.
    UpdateView();
}

void Reserve::UpdateView() {
    if (ReserveResourcesViewUnit* view = woodReserveResourcesViewUnit.get())
        view->SetValue(GetResourceCount(), GetCapacity());
    ReplayDrop();
}

void Reserve::BounceView() {
    ReserveResourcesViewUnit* view = woodReserveResourcesViewUnit.get();
    if (!view)
        return;
    engine::TweenManager& tweens = scene().tweens();
    // A punch stopped midway leaves the view at an odd scale. Without the reset after the kill,
    // the next punch would start from there and quick unloadings would distort the view.
    tweens.Kill(view->gameObject());
    view->transform().SetLocalScale(engine::Vec3(1.0f));
    tweens.PunchScale(view->transform(), reserve_bounce::kPunch, reserve_bounce::kSeconds,
                      reserve_bounce::kVibrato, reserve_bounce::kElasticity);
}

void Reserve::ReplayDrop() {
    ResourceCollector* collector = myResourceCollector.get();
    if (!collector)
        return;
    // Trigger contacts are kept while a volume stays put: lifting it out and dropping it back makes
    // every villager waiting inside touch it again, with the room the change just made.
    engine::Transform& zone = collector->transform();
    // A fall still running would go on moving the zone against the new one.
    scene().tweens().Kill(collector->gameObject());
    engine::Vec3 lifted = zone.localPosition();
    // Only y changes. The fall ends at local y 0, so the zone has to have its resting place at
    // that height under its parent.
    lifted.y = kDropReplayHeight;
    zone.SetLocalPosition(lifted);
    scene().tweens().MoveLocal(zone, engine::Axis::Y, 0.0f, kDropReplaySeconds);
}

}  // namespace game
