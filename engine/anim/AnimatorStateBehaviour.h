#pragma once

#include "engine/anim/AnimatorTypes.h"

namespace engine {

class Animator;

// Game logic attached to one state of a controller. Each animator gets its own instance of every
// behaviour (made from the controller's recipe when the controller is set), so a behaviour may keep
// per-character state such as "the hit of this stroke has landed".
//
// The AnimatorSystem calls these during the frame's animator phase, in the order documented on
// Animator. The info passed is the state the callback is about, read at that moment.
class AnimatorStateBehaviour {
public:
    AnimatorStateBehaviour() = default;
    AnimatorStateBehaviour(const AnimatorStateBehaviour&) = delete;
    AnimatorStateBehaviour& operator=(const AnimatorStateBehaviour&) = delete;
    virtual ~AnimatorStateBehaviour() = default;

    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    // Once for every stretch of time the state played: each frame, and again for each pass when a
    // long frame runs the state through several entries.
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    // Right after OnStateUpdate; the place for code that moves the model.
    virtual void OnStateMove(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

}  // namespace engine
