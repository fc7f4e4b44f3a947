/*
 * Picks a harvestable object, times the work on it and turns animation hits into carried units.
 * UpdateHarvestDestination chooses the target, OnArrivedDestination starts the strokes, and
 * OnHarvestAction moves one unit per hit until the object is empty or the villager is full.
 * ForceStopHarvesting then clears up and lets Villager::StopHarvesting decide what comes next. The
 * steps share the target handle, the targetResource flag and the harvesting flag. The target can
 * vanish between steps, so it is fetched from its handle again each time.
 */
#include "game/villagers/VillagerHarvestingSystem.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/map/HarvestableObject.h"
#include "game/map/MapAreaStructure.h"
#include "game/map/MapManager.h"
#include "game/map/ToolsManager.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerMovement.h"
#include "game/villagers/VillagerVisualSystem.h"
#include "game/villagers/VillagerVisualToolManager.h"
#include "game/villagers/VillagersManager.h"

namespace game {

namespace {

// A world without a tools manager works with bare hands: every tool owned, no bonus.
bool HasTool(ResourceTypeEnum type) {
    const ToolsManager* tools = ToolsManager::Current();
    return !tools || tools->GetToolAvailability(ToolsManager::ToolFor(type));
}

float ToolBonus(ResourceTypeEnum type) {
    const ToolsManager* tools = ToolsManager::Current();
    return tools ? tools->GetBonusTimeBonusTool(ToolsManager::ToolFor(type)) : 0.0f;
}

bool InFire(const engine::Vec3& position) {
    // Without a map manager no position counts as inside the fire, so neither search finds
    // anything.
    return MapManager::Instance && MapManager::Instance->InFireRadius(position);
}

engine::Animator* AnimatorOf(const Villager* villager) {
    const VillagerVisualSystem* visuals = villager ? villager->GetVillagerVisualSystem() : nullptr;
    return visuals ? visuals->Animator() : nullptr;
}

}  // namespace

void VillagerHarvestingSystem::OnCreate() {
    VillagerLinker::OnCreate();
    if (VillagerVisualToolManager* tools = myVillagerVisualToolManager.get())
        tools->RemoveTool();
}

bool VillagerHarvestingSystem::IsThisObjectBeingHarvested(const HarvestableObject& object) const {
    // A villager still walking to the object does not count as harvesting it.
    return harvesting && targetedHarvestableObject.get() == &object;
}

HarvestableObject* VillagerHarvestingSystem::GetClosestObjectsAround(const MapAreaStructure& area) const {
    const engine::Vec3 from = transform().position();
    HarvestableObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const engine::Handle<HarvestableObject>& entry : area.SpawnedTrees()) {
        HarvestableObject* tree = entry.get();
        if (!tree || tree->ResourceType() != ResourceTypeEnum::Wood || !HasTool(ResourceTypeEnum::Wood))
            continue;
        if (!tree->IsFree() || tree->CurrentAmount() < 1 || !InFire(tree->transform().position()))
            continue;
        // This is the straight line from the villager, not the length of a path. Of equally
        // distant trees the earlier one wins.
        const float distance = glm::distance(tree->transform().position(), from);
        if (distance < bestDistance) {
            best = tree;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<HarvestableObject*> VillagerHarvestingSystem::SetClosestResourceInAreaReferences(
    const engine::Vec3& centre) {
    // The buffer's size limits how many colliders one search can return. The list keeps the
    // query's order and is not sorted by distance.
    const std::size_t hits = scene().physics().OverlapSphere(
        centre, resourceSnapDistance, resourceLayer, std::span<engine::Collider*>(snappedResourcesBuffer));
    std::vector<HarvestableObject*> found;
    for (std::size_t i = 0; i < hits; ++i) {
        HarvestableObject* object = snappedResourcesBuffer[i]->GetComponent<HarvestableObject>();
        if (!object || !HasTool(object->ResourceType()))
            continue;
        if (!InFire(object->transform().position()) || !object->IsFree() || object->CurrentAmount() < 1)
            continue;
        found.push_back(object);
    }
    return found;
}

void VillagerHarvestingSystem::UpdateHarvestDestination(const engine::Vec3& position, bool refreshList) {
    // Must run before the target is replaced, because Unlink works on whatever the handle holds
    // now. Without refreshList the old target stays in the handle, merely unlinked.
    Unlink();
    if (!refreshList)
        return;
    const std::vector<HarvestableObject*> candidates = SetClosestResourceInAreaReferences(position);
    targetedHarvestableObject =
        engine::Handle<HarvestableObject>(candidates.empty() ? nullptr : candidates.front());
    targetResource = !candidates.empty();
    if (HarvestableObject* target = targetedHarvestableObject.get()) {
        // Sets targetAnimTime, which GetHarvestingTime reads on the next line; in the other order
        // the estimate would use the previous target's stroke.
        GetTargetAnimTime(*target);
        timeNeeded = GetWalkingTime(&target->gameObject()) + GetHarvestingTime(false, 0.0f);
    }
}

void VillagerHarvestingSystem::SetHarvestingState(bool on) {
    // A repeated call has no effect. Switching off when already off therefore leaves
    // targetResource as it was.
    if (on == harvesting)
        return;
    harvesting = on;
    if (engine::Animator* animator = AnimatorOf(villager()))
        animator->SetBool(IS_HARVESTING_ANIM_PROP_HASH, on);
    VillagerVisualToolManager* tools = myVillagerVisualToolManager.get();
    if (on) {
        if (const HarvestableObject* target = targetedHarvestableObject.get(); tools && target)
            tools->SetTool(target->ResourceType());
        UpdateHarvestingSpeed();
    } else {
        if (tools)
            tools->RemoveTool();
        // Villager::Behave stays in HARVESTING while this flag or the harvesting flag is set. The
        // target handle is left alone here.
        targetResource = false;
    }
}

void VillagerHarvestingSystem::UpdateHarvestingSpeed() {
    if (const HarvestableObject* target = targetedHarvestableObject.get())
        GetTargetAnimTime(*target);
}

float VillagerHarvestingSystem::StrokeSeconds(const HarvestableObject& object) const {
    const ResourceTypeEnum type = object.ResourceType();
    // The bonus comes off the whole job before it is split into units: 10 s at multiplier 0.8 with
    // a bonus of 2 s and 3 units gives (8 - 2) / 3 = 2 s a stroke. The result must stay above 0,
    // since GetTargetAnimTime divides by it.
    return (object.harvestingTime * Multiplier(type) - ToolBonus(type)) /
           static_cast<float>(object.initialAmount);
}

// Stores the stroke time and fits the animation to it: a 1 s clip for a 2 s stroke gets multiplier
// 0.5 and plays at half speed.
float VillagerHarvestingSystem::GetTargetAnimTime(const HarvestableObject& object) {
    targetAnimTime = StrokeSeconds(object);
    if (engine::Animator* animator = AnimatorOf(villager()))
        animator->SetFloat(HARVEST_SPEED_MULTIPLIER_ANIM_PROP_HASH,
                           harvestingAnimClipLength / targetAnimTime);
    return targetAnimTime;
}

void VillagerHarvestingSystem::OnArrivedDestination() {
    HarvestableObject* target = targetedHarvestableObject.get();
    VillagerMovement* movement = villager() ? villager()->GetVillagerMovement() : nullptr;
    if (targetResource) {
        if (!target)
            return;
        // OnHarvestAction applies the same test at each hit, so a villager that stops too far away
        // walks on instead of starting a stroke that would be refused.
        if (InReach(*target)) {
            scene().tweens().LookAt(transform(), target->transform().position(), kFaceTargetSeconds);
            SetHarvestingState(true);
        } else if (movement) {
            movement->SetHarvestingDestination(target->transform().position());
        }
        return;
    }
    // With no active target, a full villager drops whatever it still holds; one with room walks
    // back to the object if there is one.
    if (villager() && villager()->IsInventoryFull()) {
        ForceStopHarvesting();
        return;
    }
    if (target && movement)
        movement->SetHarvestingDestination(target->transform().position());
}

void VillagerHarvestingSystem::OnAnimHarvestUpdate(float percent, bool) {
    HarvestableObject* target = targetedHarvestableObject.get();
    // The object can disappear in the middle of a stroke, in which case the villager chooses its
    // next step at once.
    if (!target) {
        if (Villager* owner = villager())
            owner->StopHarvesting();
        return;
    }
    if (percent < 0.01f)
        return;
    target->UpdateHarvestingCanvas(percent);
}

void VillagerHarvestingSystem::OnHarvestAction() {
    Villager* owner = villager();
    HarvestableObject* target = targetedHarvestableObject.get();
    if (!target || !owner) {
        SetHarvestingState(false);
        if (owner)
            owner->StopHarvesting();
        return;
    }
    // Checked again at the moment of the hit, because the object may have been emptied by others
    // since the stroke began.
    if (owner->IsInventoryFull() || target->CurrentAmount() <= 0 || !InReach(*target)) {
        ForceStopHarvesting();
        return;
    }
    target->HarvestingCanvasHitEffect();
    // Read before harvesting, as the target may no longer be held afterwards.
    const ResourceTypeEnum type = target->ResourceType();
    // Emptying the object unlinks this villager before the call returns; the unit still counts.
    target->HarvestResource(owner->transform(), 1);
    if (ResourceDataInventorySO* inventory = owner->GetResourceInventoryData(type)) {
        inventory->AddResource(1);
        inventory->SaveResource();
    }
    owner->OnHarvestCallback();
    // Does nothing while units remain. On an empty object it stops the work and clears the target.
    if (HarvestableObject* still = targetedHarvestableObject.get())
        HarvestableObjectUnlink(*still);
    // Runs even if the call above has already stopped the work; switching harvesting off again
    // then has no effect. A full villager heads for a reserve, while one with room looks for
    // another object.
    if (owner->IsInventoryFull()) {
        ForceStopHarvesting();
    } else if (!targetedHarvestableObject) {
        SetHarvestingState(false);
        owner->StopHarvesting();
    }
}

// The order matters: Unlink needs the handle, so Reset follows it, and the owner is told last so
// that it decides with harvesting off and no target held.
void VillagerHarvestingSystem::ForceStopHarvesting() {
    SetHarvestingState(false);
    if (targetedHarvestableObject) {
        Unlink();
        targetedHarvestableObject.Reset();
    }
    if (Villager* owner = villager())
        owner->StopHarvesting();
}

// UpdateHarvestDestination does not register the villager with its new target; this separate call
// does.
void VillagerHarvestingSystem::HarvestableObjectsLinks() {
    if (HarvestableObject* target = targetedHarvestableObject.get())
        target->AddVillagerLink(*this);
}

// The argument is ignored: the stored target is what gets tested.
void VillagerHarvestingSystem::HarvestableObjectUnlink(HarvestableObject&) {
    const HarvestableObject* target = targetedHarvestableObject.get();
    if (!target || target->CurrentAmount() > 0)
        return;
    Unlink();
    ForceStopHarvesting();
}

float VillagerHarvestingSystem::GetWalkingTime(const engine::GameObject* destination) const {
    return destination ? WalkingSeconds(destination->transform().position()) : 0.0f;
}

float VillagerHarvestingSystem::WalkingSeconds(const engine::Vec3& point) const {
    const Villager* owner = villager();
    const float speed = owner ? owner->GetSpeed() : 0.0f;
    // Avoids dividing by zero; a villager that cannot walk is estimated at 0 s.
    if (speed <= 0.0f)
        return 0.0f;
    const float distance = glm::distance(transform().position(), point);
    // With a slack of 1, a distance of 7 at speed 2 takes (7 - 1) / 2 = 3 s. Anything within the
    // slack takes no time.
    return std::max(distance - kWalkingSlack, 0.0f) / speed;
}

float VillagerHarvestingSystem::GetHarvestingTime(bool hitHappened, float percent) {
    const HarvestableObject* target = targetedHarvestableObject.get();
    if (!target)
        return 0.0f;
    const float stroke = targetAnimTime;
    const float toHit = harvestNormalizedTime * stroke;
    // At least one harvester is assumed, so the estimate also works before this villager is
    // linked.
    const float harvesters = static_cast<float>(std::max(target->GetVillagerCount(), 1));
    const float remaining = stroke * (static_cast<float>(target->CurrentAmount()) / harvesters);
    // Time to the next hit. With 2 s strokes landing at 0.5, a quarter of the way in leaves 1 -
    // 0.5 = 0.5 s; at three quarters, after the hit, it is 1 + 2 - 1.5 = 1.5 s. Six units shared
    // by two villagers add 2 * 3 = 6 s.
    const float current = hitHappened ? toHit + stroke - stroke * percent
                                      : toHit - std::min(std::max(stroke * percent, 0.0f), toHit);
    timeLeftHarvestingAnimation = remaining + current;
    return timeLeftHarvestingAnimation;
}

float VillagerHarvestingSystem::GetHarvestingTimePercent() {
    const HarvestableObject* target = targetedHarvestableObject.get();
    const float left =
        GetHarvestingTime(false, 0.0f) + GetWalkingTime(target ? &target->gameObject() : nullptr);
    // The result is a fraction of the time estimated when the target was chosen: 4 s left of 10
    // gives 0.4. Without an estimate it is 0.
    return timeNeeded > 0.0f ? left / timeNeeded : 0.0f;
}

bool VillagerHarvestingSystem::InReach(const HarvestableObject& object) const {
    return glm::distance(object.transform().position(), transform().position()) <=
           resourceSnapDistance + kReachMargin;
}

float VillagerHarvestingSystem::Multiplier(ResourceTypeEnum type) const {
    // Any type other than wood uses the stone multiplier. A missing one counts as 1 and leaves the
    // harvesting time unchanged.
    const engine::ObservableFloat* multiplier =
        type == ResourceTypeEnum::Wood ? woodHarvestingDataMultiplicator : stoneHarvestingDataMultiplicator;
    return multiplier ? multiplier->value() : 1.0f;
}

void VillagerHarvestingSystem::Unlink() {
    // The handle keeps its object; ForceStopHarvesting is what resets it.
    if (HarvestableObject* target = targetedHarvestableObject.get())
        target->RemoveVillagerLink(*this);
}

}  // namespace game
