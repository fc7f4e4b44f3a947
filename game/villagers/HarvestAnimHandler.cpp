/*
 * Lands one harvest hit per animator state entry and reports the stroke's progress to the
 * villager's harvesting system. Entering the state looks up the villager and its harvesting
 * system, records the start time and arms the handler; the update and move callbacks do nothing
 * until that lookup has succeeded. Moves compute the progress, and updates pass on the last
 * computed value and test for the hit.
 */
#include "game/villagers/HarvestAnimHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerHarvestingSystem.h"

namespace game {

namespace {
// Frames of 1/60 s add up to the hit point only within rounding.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void HarvestAnimHandler::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    hitHappened = false;
    entryTime = animator.clock().time();
    myVillager = engine::Handle<Villager>(animator.gameObject().GetComponentInParent<Villager>());
    Villager* villager = myVillager.get();
    myVillagerHarvestingSystem = engine::Handle<VillagerHarvestingSystem>(
        villager ? villager->GetVillagerHarvestingSystem() : nullptr);
    if (villager)
        villager->SetHarvestAnimHandler(this);
    isActived = true;
}

void HarvestAnimHandler::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& state) {
    VillagerHarvestingSystem* harvesting = myVillagerHarvestingSystem.get();
    if (!harvesting)
        return;
    harvesting->OnAnimHarvestUpdate(isActived ? currentPercentage : 0.0f, hitHappened);
    // The tolerance lets a frame that rounds just short of the hit point still count: with a hit
    // point of 0.4, a normalized time of 0.3999995 lands it.
    if (!isActived || hitHappened || state.normalizedTime + kTimeTolerance < harvestNormalizedTime)
        return;
    // Set before the call, so code run by the harvest action already sees the hit as landed.
    hitHappened = true;
    harvesting->OnHarvestAction();
}

void HarvestAnimHandler::OnStateMove(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    VillagerHarvestingSystem* harvesting = myVillagerHarvestingSystem.get();
    if (!harvesting || !isActived || !(state.length > 0.0f))
        return;
    // Elapsed game time over state length: 0.5 s into a 2 s state gives 0.25. Nothing clamps it,
    // so it passes 1 if the state outlasts its length.
    currentPercentage = static_cast<float>((animator.clock().time() - entryTime) / state.length);
    harvesting->OnAnimHarvestUpdate(currentPercentage, hitHappened);
}

void HarvestAnimHandler::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) {
    hitHappened = false;
    isActived = false;
}

}  // namespace game
