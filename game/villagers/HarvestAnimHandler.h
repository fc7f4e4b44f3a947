#pragma once

#include "engine/anim/AnimatorStateBehaviour.h"
#include "engine/core/Object.h"

namespace game {

class Villager;
class VillagerHarvestingSystem;

// Sits on the harvest state of a villager's animator and lands the stroke's hit. The controller
// enters the state afresh for every stroke, so one entry lands at most one hit.
class HarvestAnimHandler : public engine::AnimatorStateBehaviour {
public:
    explicit HarvestAnimHandler(float hitTime = 0.4f) : harvestNormalizedTime(hitTime) {}

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateMove(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

    const float harvestNormalizedTime;  ///< [0, 1] where in the stroke the hit lands
    bool HitHappened() const { return hitHappened; }
    bool IsActived() const { return isActived; }

private:
    bool hitHappened = false;
    double entryTime = 0.0;  ///< game seconds
    engine::Handle<Villager> myVillager;
    engine::Handle<VillagerHarvestingSystem> myVillagerHarvestingSystem;
    bool isActived = false;
    float currentPercentage = 0.0f;
};

}  // namespace game
