/*
 * Turns a character's motion into two animator parameters, forward and side speed, each as a share
 * of its maximum. Tick measures the transform's own velocity, then Drive takes the velocity the
 * mode asks for in the character's own axes and eases both parameters toward it through Damp. The
 * switches do nothing while no animator is set.
 */
#include "game/villagers/CharacterAnimations.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game::Characters {

void CharacterAnimations::OnFirstTick() {
    // Starting from the current place keeps the first Tick from reading the distance from the
    // origin as speed.
    lastPosition_ = transform().position();
}

void CharacterAnimations::Tick() {
    const float deltaTime = static_cast<float>(clock().deltaTime());
    const engine::Vec3 position = transform().position();
    // A frame of zero length gives no velocity instead of a division by zero.
    transformVelocity_ = deltaTime > 0.0f ? (position - lastPosition_) / deltaTime : engine::Vec3(0.0f);
    lastPosition_ = position;
    if (animator)
        Drive(deltaTime);
}

void CharacterAnimations::Drive(float deltaTime) {
    engine::Animator& driven = *animator;
    const engine::Vec3 velocity = LocalVelocity();
    // Walking backwards counts as standing still: z = 4 at a maximum of 10 gives 0.4, z = -4 gives
    // 0.
    const float forward =
        maxForwardSpeed > 0.0f ? std::clamp(velocity.z / maxForwardSpeed, 0.0f, 1.0f) : 0.0f;
    const float side = maxSideSpeed > 0.0f ? std::clamp(velocity.x / maxSideSpeed, -1.0f, 1.0f) : 0.0f;
    driven.SetFloat(forwardSpeedParameter,
                    Damp(driven.GetFloat(forwardSpeedParameter), forward, forwardSpeedDamping, deltaTime));
    driven.SetFloat(sideSpeedParameter,
                    Damp(driven.GetFloat(sideSpeedParameter), side, sideSpeedDamping, deltaTime));
}

// The gap is first limited to damping * deltaTime, then kDampStep (about 0.56) of it is covered:
// from 0 toward 1 with damping 2 and 0.02 s, the limit is 0.04 and the result about 0.022. A
// negative damping would break the clamp's bounds.
float CharacterAnimations::Damp(float current, float target, float damping, float deltaTime) {
    const float limit = damping * deltaTime;
    const float difference = std::clamp(current - target, -limit, limit);
    const float next = current - difference * kDampStep;
    // A step that would pass the target lands on it.
    if ((target - current > 0.0f) == (next > target))
        return target;
    return next;
}

engine::Vec3 CharacterAnimations::LocalVelocity() const {
    switch (velocityMode) {
        case VelocityMode::Transform:
            return glm::inverse(transform().rotation()) * transformVelocity_;
        case VelocityMode::Rigidbody:
            if (const engine::Rigidbody* rigid = body.get())
                return glm::inverse(rigid->transform().rotation()) * rigid->velocity;
            return engine::Vec3(0.0f);
        case VelocityMode::Custom:
            return customLocalVelocity;
    }
    return engine::Vec3(0.0f);
}

float CharacterAnimations::GetForwardSpeed() const {
    if (!(maxForwardSpeed > 0.0f))
        return 0.0f;
    return std::clamp(LocalVelocity().z / maxForwardSpeed, 0.0f, 1.0f);
}

void CharacterAnimations::Attack() {
    if (animator)
        animator->SetTrigger("Attack");
}

void CharacterAnimations::SetWin(bool win) {
    if (animator)
        animator->SetBool("Win", win);
}

void CharacterAnimations::SetDead(bool dead) {
    if (animator)
        animator->SetBool("IsDead", dead);
}

void CharacterAnimations::SetDancing(bool dancing) {
    if (animator)
        animator->SetBool("IsDancing", dancing);
}

void CharacterAnimations::SetGrounded(bool grounded) {
    if (animator)
        animator->SetBool("Grounded", grounded);
}

void CharacterAnimations::SetAnimator(engine::Animator* next) {
    // The old pose is copied only when both animators exist; a pending Attack trigger is not
    // carried over.
    if (const engine::Animator* previous = animator.get(); previous && next) {
        for (const char* name : {"Win", "IsDead", "Grounded", "IsDancing"})
            next->SetBool(name, previous->GetBool(name));
        next->SetInteger("Emotion", previous->GetInteger("Emotion"));
        next->SetFloat(forwardSpeedParameter, previous->GetFloat(forwardSpeedParameter));
        next->SetFloat(sideSpeedParameter, previous->GetFloat(sideSpeedParameter));
    }
    animator = engine::Handle<engine::Animator>(next);
}

}  // namespace game::Characters
