/*
 * Takes whole loads from villagers into several inventories, pays costs out of them and shows the
 * counts. The collector's event leads to OffloadResources, which walks the villager's inventories,
 * empties those that have a resource and adds their content by type. Icons, texts and inventories
 * are matched by position, whereas counts are looked up by resource type. Paying takes two calls
 * in order: HasEnoughResource, then PayResources, which does not check.
 */
#include "game/economy/ReserveController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/ReserveBounce.h"
#include "game/economy/ResourceDataInventorySO.h"

namespace game {

void ReserveController::OnCreate() {
    // Loading comes first, so that the texts start with the stored counts.
    LoadState();
    UpdateView();
    if (ResourceCollector* collector = myResourceCollector.get()) {
        const engine::Handle<ReserveController> self(*this);
        offloadToken_ = collector->OnVillagerInteract.Subscribe(
            [self](engine::Component& villager, ResourceCollector& from,
                   ResourceCollector::Inventories inventories) {
                if (self)
                    self->OffloadResources(villager, from, inventories);
            });
    }
}

void ReserveController::OnDestroy() {
    if (ResourceCollector* collector = myResourceCollector.get())
        collector->OnVillagerInteract.Unsubscribe(offloadToken_);
}

void ReserveController::OffloadResources(engine::Component& villager, ResourceCollector& collector,
                                         ResourceCollector::Inventories villagerInventories) {
    for (std::size_t i = 0; i < villagerInventories.size(); ++i) {
        ResourceDataInventorySO* carried = villagerInventories[i];
        // Icon and text bounce even when the villager's slot is empty or holds 0; the bounds tests
        // allow lists shorter than the villager's.
        if (i < resourceIcons.size() && resourceIcons[i])
            Bounce(*resourceIcons[i], true);
        if (i < resourceAmountTexts.size() && resourceAmountTexts[i])
            Bounce(*resourceAmountTexts[i], false);
        if (!carried || !carried->myResourceData)
            continue;
        const ResourceTypeEnum type = carried->myResourceData->resourceType;
        // The feedback needs the count before EmptyInventory clears it. For 7 carried, it reports
        // 7, then EmptyInventory returns 7 and leaves 0, and those 7 are added here.
        collector.FeedbackCallback(type, carried->GetInventoryCount(), villager.transform());
        AddResourceInReserve(type, carried->EmptyInventory());
    }
    SaveState();
}

void ReserveController::Bounce(engine::Component& graphic, bool refreshWhenDone) {
    engine::TweenManager& tweens = scene().tweens();
    // Killing and resetting keeps overlapping bounces from adding up: each one starts at scale 1.
    tweens.Kill(graphic.gameObject());
    graphic.transform().SetLocalScale(engine::Vec3(1.0f));
    engine::TweenHandle punch =
        tweens.PunchScale(graphic.transform(), reserve_bounce::kPunch, reserve_bounce::kSeconds,
                          reserve_bounce::kVibrato, reserve_bounce::kElasticity);
    if (refreshWhenDone) {
        const engine::Handle<ReserveController> self(*this);
        // The tween may finish after the controller is gone, hence the handle test.
        punch.OnComplete([self] {
            if (self)
                self->UpdateView();
        });
    }
}

void ReserveController::AddResourceInReserve(ResourceTypeEnum type, int count) {
    if (ResourceDataInventorySO* inventory = GetResourceInventoryData(type))
        inventory->AddResource(count);
    UpdateView();
}

bool ReserveController::HasEnoughResource(const ResourceNeedSet::NeedData& cost) const {
    if (cost.resourcesNeeds.empty())
        return false;
    for (const ResourceNeedSet::UpgradeDataResourcesUnit& unit : cost.resourcesNeeds) {
        // A unit without a resource makes the cost unpayable here, while PayResources passes over
        // it.
        if (!unit.neededResource || !HasEnoughResource(unit.neededResource->resourceType, unit.needAmount))
            return false;
    }
    return true;
}

bool ReserveController::HasEnoughResource(ResourceTypeEnum type, int count) const {
    return GetResourceCount(type) >= count;
}

int ReserveController::GetResourceCount(ResourceTypeEnum type) const {
    const ResourceDataInventorySO* inventory = GetResourceInventoryData(type);
    // A type with no inventory counts as 0, so only a need of 0 or less is met for it.
    return inventory ? inventory->GetInventoryCount() : 0;
}

ResourceDataInventorySO* ReserveController::GetResourceInventoryData(ResourceTypeEnum type) const {
    return FindInventoryOfType(myResourcesDataInventorySos, type);
}

void ReserveController::PayResources(const ResourceNeedSet::NeedData& cost) {
    for (const ResourceNeedSet::UpgradeDataResourcesUnit& unit : cost.resourcesNeeds) {
        if (!unit.neededResource)
            continue;
        // RemoveResource does not stop at 0, so paying without asking first can leave a negative
        // count.
        if (ResourceDataInventorySO* inventory = GetResourceInventoryData(unit.neededResource->resourceType))
            inventory->RemoveResource(unit.needAmount);
    }
    UpdateView();
    SaveState();
}

void ReserveController::UpdateView() {
    // The shorter list sets the end. A null inventory shows 0 and keeps its position, so later
    // texts still match theirs.
    for (std::size_t i = 0; i < resourceAmountTexts.size() && i < myResourcesDataInventorySos.size(); ++i) {
        const ResourceDataInventorySO* inventory = myResourcesDataInventorySos[i];
        if (engine::Text* text = resourceAmountTexts[i].get())
            text->SetText(std::to_string(inventory ? inventory->GetInventoryCount() : 0));
    }
}

void ReserveController::SaveState() {
    for (const ResourceDataInventorySO* inventory : myResourcesDataInventorySos) {
        if (inventory)
            inventory->SaveResource();
    }
}

// Replaces the counts in memory without redrawing, which is why OnCreate calls UpdateView next.
void ReserveController::LoadState() {
    for (ResourceDataInventorySO* inventory : myResourcesDataInventorySos) {
        if (inventory)
            inventory->LoadData();
    }
}

}  // namespace game
