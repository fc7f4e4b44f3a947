#pragma once

#include "engine/anim/AnimatorTypes.h"
#include "engine/core/Math.h"
#include "engine/random/Random.h"
#include "engine/routine/Routine.h"
#include "game/villagers/VillagerLinker.h"

namespace game {

// A villager's feet: the search for the next harvest, walking orders, and the wait for arrival.
class VillagerMovement : public VillagerLinker {
public:
    static constexpr engine::AnimatorId VELOCITY_ANIM_PROP_HASH{"Velocity"};
    static constexpr engine::AnimatorId SPEED_MULTIPLIER_ANIM_PROP_HASH{"SpeedMultiplier"};
    static constexpr float kFirecampSpread = 3.0f;        ///< metres around the fireplace, at most
    static constexpr float kSpeedMultiplierScale = 5.0f;  ///< velocity that adds 1 to the walk speed

    void OnCreate() override;
    void Tick() override;

    // Area by area from the centre; with no tree in reach the villager goes to unload instead.
    void LookingHarvestableObject();
    void SetHarvestingDestination(const engine::Vec3& position);
    void SetDestinationAuto(const engine::Vec3& position);
    void BackToFirecamp();
    // An errand from the player: the villager drops its target, walks to the point with its own
    // loop held, and takes the loop up again once there.
    void WalkToSpot(const engine::Vec3& position);

private:
    void SendAgent(const engine::Vec3& position);
    void RestartArrivalWait();
    engine::Routine ArrivalWait();
    engine::Routine Errand();
    // Waits out the agent's walk: planned, within its stopping distance, and standing.
    engine::Routine Arrival();

    engine::RoutineHandle arrivalWait_;  ///< at most one per villager
    engine::Random random_;
};

}  // namespace game
