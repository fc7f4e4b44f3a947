#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/AnimatorTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game::Characters {

enum class VelocityMode : std::int32_t { Transform = 0, Rigidbody = 1, Custom = 2 };

// Feeds a character's animator with its forward and side speeds, eased so that a sudden turn does
// not snap the pose, and offers a few named switches.
class CharacterAnimations : public engine::Component {
public:
    // The share of the limited difference one smooth-damp step with a smoothing time of one frame
    // and a starting rate of 0 covers.
    static constexpr float kDampStep = 1.0f - 3.0f / 6.8f;

    void OnFirstTick() override;
    void Tick() override;

    VelocityMode velocityMode = VelocityMode::Transform;
    engine::Handle<engine::Rigidbody> body;  ///< read in Rigidbody mode
    engine::Vec3 customLocalVelocity{0.0f};  ///< read in Custom mode
    float maxForwardSpeed = 10.0f;           ///< forward speed read as 1 [> 0 to drive]
    float maxSideSpeed = 5.0f;               ///< side speed read as ±1 [> 0 to drive]
    float forwardSpeedDamping = 2.0f;        ///< [>= 0] largest change of the parameter per second
    float sideSpeedDamping = 2.0f;           ///< [>= 0]
    std::string forwardSpeedParameter = "ForwardSpeed";
    std::string sideSpeedParameter = "SideSpeed";

    void Attack();
    void SetWin(bool win);
    void SetDead(bool dead);
    void SetDancing(bool dancing);
    void SetGrounded(bool grounded);
    // Carries the switches and the two speeds over to `next`, which is driven from now on.
    void SetAnimator(engine::Animator* next);
    engine::Animator* GetAnimator() const { return animator.get(); }
    float GetForwardSpeed() const;

    // One eased step of a parameter from `current` toward `target`.
    static float Damp(float current, float target, float damping, float deltaTime);

protected:
    virtual void Drive(float deltaTime);
    engine::Vec3 LocalVelocity() const;

private:
    engine::Handle<engine::Animator> animator;
    engine::Vec3 lastPosition_{0.0f};
    engine::Vec3 transformVelocity_{0.0f};  ///< world units per second, over the last frame
};

}  // namespace game::Characters
