/*
 * Builds the animation graph for villagers: two looping states chosen by velocity, and a harvest
 * state that carries the hit handler.
 */
#include "game/villagers/VillagerAnimatorController.h"

#include "engine/anim/AnimatorControllerBuilder.h"
#include "game/villagers/HarvestAnimHandler.h"

namespace game {

namespace {
constexpr float kWalkingVelocity = 0.1f;  ///< "Velocity" above which the walk plays
}  // namespace

std::shared_ptr<const engine::AnimatorController> BuildVillagerAnimatorController(float strokeLength,
                                                                                  float hitTime) {
    engine::AnimatorControllerBuilder b;
    b.Bool("IsHarvesting")
        .Float("HarvestSpeedMultiplier", 1.0f)
        .Float("Velocity")
        .Float("SpeedMultiplier", 1.0f);
    b.State("Idle", {.length = 1.0f, .loop = true});
    b.State("Walk", {.length = 0.8f, .loop = true, .speedParameter = "SpeedMultiplier"});
    // Does not loop, so the exit transition below starts each further stroke.
    // VillagerHarvestingSystem derives the multiplier from its own clip length, which must equal
    // strokeLength for strokes to last as planned.
    b.State("Harvest", {.length = strokeLength, .speedParameter = "HarvestSpeedMultiplier"})
        .Behaviour<HarvestAnimHandler>(hitTime);
    b.AnyStateTransition("Harvest").If("IsHarvesting");
    b.Transition("Harvest", "Harvest").ExitTime(1.0f).If("IsHarvesting");
    // Harvest has no direct way to Walk, so a villager that leaves at once passes through Idle.
    b.Transition("Harvest", "Idle").IfNot("IsHarvesting");
    b.Transition("Idle", "Walk").Greater("Velocity", kWalkingVelocity);
    b.Transition("Walk", "Idle").Less("Velocity", kWalkingVelocity);
    return b.Build();
}

}  // namespace game
