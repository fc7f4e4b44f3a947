#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

// How a state plays; see AnimatorState. Fields in the order designated initialisers need.
struct AnimatorStateSettings {
    float length = 1.0f;  ///< [> 0] seconds of one pass at speed 1
    bool loop = false;
    float speed = 1.0f;               ///< [>= 0]
    std::string speedParameter = {};  ///< a Float parameter multiplying the speed; empty for none
};

// Collects a controller by name, then checks and resolves it in Build:
//
//     AnimatorControllerBuilder b;
//     b.Bool("IsHarvesting").Float("HarvestSpeedMultiplier", 1.0f);
//     b.State("Idle", {.length = 1.0f, .loop = true});
//     b.State("Harvest", {.length = 0.8f, .speedParameter = "HarvestSpeedMultiplier"})
//         .Event("Hit", 0.45f)
//         .Behaviour<HarvestHandler>(0.4f);
//     b.Transition("Idle", "Harvest").If("IsHarvesting");
//     b.Transition("Harvest", "Harvest").ExitTime(1.0f).If("IsHarvesting");  // one entry per stroke
//     b.Transition("Harvest", "Idle").IfNot("IsHarvesting");
//     std::shared_ptr<const AnimatorController> controller = b.Build();
//
// Names are resolved only in Build, so the parts may come in any order (as from a content file).
class AnimatorControllerBuilder {
public:
    class StateBuilder {
    public:
        // A named moment of each pass, at a normalised time in [0, 1].
        StateBuilder& Event(std::string name, float normalizedTime);
        // Each animator playing the controller gets its own T, made from copies of `args`.
        template <class T, class... Args>
        StateBuilder& Behaviour(Args... args) {
            return Behaviour(AnimatorController::BehaviourFactory(
                [... held = std::move(args)] { return std::make_unique<T>(held...); }));
        }
        StateBuilder& Behaviour(AnimatorController::BehaviourFactory factory);

    private:
        friend class AnimatorControllerBuilder;
        std::string name_;
        AnimatorStateSettings settings_;
        std::vector<AnimatorClipEvent> events_;
        std::vector<AnimatorController::BehaviourFactory> behaviours_;
    };

    class TransitionBuilder {
    public:
        TransitionBuilder& If(std::string parameter);     ///< Bool true, or Trigger set
        TransitionBuilder& IfNot(std::string parameter);  ///< Bool false
        TransitionBuilder& Greater(std::string parameter, float threshold);
        TransitionBuilder& Less(std::string parameter, float threshold);
        TransitionBuilder& Equals(std::string parameter, float threshold);
        TransitionBuilder& NotEquals(std::string parameter, float threshold);
        // Fires only once the state's normalised time reaches `normalizedTime`. In a looping state
        // it is a point of every pass (1.0: the end of each pass), met only as time passes it; in a
        // state that plays once, the transition may fire from that point on. Not from Any State.
        TransitionBuilder& ExitTime(float normalizedTime);
        // Seconds over which the renderer may cross-fade; state callbacks never wait for it.
        TransitionBuilder& Duration(float seconds);
        // Any State only: may re-enter the state already playing.
        TransitionBuilder& CanTransitionToSelf(bool allowed = true);

    private:
        friend class AnimatorControllerBuilder;
        struct Condition {
            std::string parameter;
            AnimatorConditionMode mode;
            float threshold;
        };
        TransitionBuilder& Add(std::string parameter, AnimatorConditionMode mode, float threshold);

        std::string from_;
        std::string to_;
        bool fromAnyState_ = false;
        std::vector<Condition> conditions_;
        float exitTime_ = 0.0f;
        float duration_ = 0.0f;
        bool hasExitTime_ = false;
        bool canTransitionToSelf_ = false;
    };

    AnimatorControllerBuilder& Bool(std::string name, bool defaultValue = false);
    AnimatorControllerBuilder& Int(std::string name, std::int32_t defaultValue = 0);
    AnimatorControllerBuilder& Float(std::string name, float defaultValue = 0.0f);
    AnimatorControllerBuilder& Trigger(std::string name);

    StateBuilder& State(std::string name, AnimatorStateSettings settings = {});
    TransitionBuilder& Transition(std::string from, std::string to);
    TransitionBuilder& AnyStateTransition(std::string to);
    // The state an animator starts in; the first state declared unless named here.
    AnimatorControllerBuilder& DefaultState(std::string name);

    // Throws std::invalid_argument naming the first fault: a duplicate or unknown name, two names
    // with the same id, a condition that does not fit its parameter's type, a transition that could
    // fire at any moment (neither condition nor exit time), an exit time from Any State, a value
    // out of its limits, or no state at all.
    std::shared_ptr<const AnimatorController> Build() const;

private:
    AnimatorControllerBuilder& AddParameter(std::string name, AnimatorParameterType type,
                                            AnimatorValue value);
    void BuildParameters(AnimatorController& controller) const;
    void BuildStates(AnimatorController& controller) const;
    void BuildTransitions(AnimatorController& controller) const;

    std::vector<AnimatorParameter> parameters_;
    std::deque<StateBuilder> states_;  // a deque: returned references stay valid as more are added
    std::deque<TransitionBuilder> transitions_;
    std::string defaultState_;
};

}  // namespace engine
