#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/AnimatorStateBehaviour.h"
#include "engine/anim/AnimatorTypes.h"

namespace engine {

struct AnimatorParameter {
    std::string name;
    AnimatorId id;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    AnimatorValue defaultValue;
};

enum class AnimatorConditionMode : std::uint8_t {
    If,         ///< a Bool is true, or a Trigger is set
    IfNot,      ///< a Bool is false
    Greater,    ///< Int or Float above the threshold
    Less,       ///< Int or Float below the threshold
    Equals,     ///< Int or Float exactly at the threshold
    NotEquals,  ///< Int or Float anywhere else
};

struct AnimatorCondition {
    std::uint16_t parameter = 0;  ///< index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;  ///< Greater to NotEquals only
};

// A run of entries in one of the controller's flat arrays.
struct AnimatorRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct AnimatorTransition {
    static constexpr std::int32_t kAnyState = -1;

    std::int32_t from = kAnyState;  ///< state index, or kAnyState
    std::int32_t to = 0;            ///< state index
    AnimatorRange conditions;       ///< all must hold; their triggers are consumed when it fires
    float exitTime = 0.0f;          ///< [>= 0] normalised; used only with hasExitTime
    float duration =
        0.0f;  ///< [>= 0] seconds of cross-fade shown by the renderer; callbacks never wait for it
    bool hasExitTime = false;
    bool canTransitionToSelf = false;  ///< Any State only: may re-enter the state already playing
};

struct AnimatorState {
    std::string name;
    AnimatorId id;
    float length = 1.0f;               ///< [> 0] seconds of one pass at speed 1
    float speed = 1.0f;                ///< [>= 0]
    std::int32_t speedParameter = -1;  ///< index of a Float parameter scaling the speed, or -1
    bool loop = false;
    AnimatorRange transitions;  ///< outgoing, in priority order
    AnimatorRange events;       ///< sorted by normalised time, ties in declaration order
    AnimatorRange behaviours;
};

// The shared, read-only description of a state machine: parameters with their defaults, states,
// transitions, clip events and the recipes of the state behaviours. Made by
// AnimatorControllerBuilder; many animators play one controller.
class AnimatorController {
public:
    using BehaviourFactory = std::function<std::unique_ptr<AnimatorStateBehaviour>()>;

    std::span<const AnimatorParameter> parameters() const { return parameters_; }
    std::span<const AnimatorState> states() const { return states_; }
    std::int32_t defaultState() const { return defaultState_; }

    // Index of the parameter or state with that id, or -1.
    std::int32_t FindParameter(AnimatorId id) const;
    std::int32_t FindState(AnimatorId id) const;

    std::span<const AnimatorTransition> anyStateTransitions() const { return anyStateTransitions_; }
    std::span<const AnimatorTransition> TransitionsOf(const AnimatorState& state) const {
        return Slice(transitions_, state.transitions);
    }
    std::span<const AnimatorCondition> ConditionsOf(const AnimatorTransition& transition) const {
        return Slice(conditions_, transition.conditions);
    }
    std::span<const AnimatorClipEvent> EventsOf(const AnimatorState& state) const {
        return Slice(events_, state.events);
    }
    // Every state's behaviour recipes, state after state; AnimatorState::behaviours indexes it.
    std::span<const BehaviourFactory> behaviourFactories() const { return behaviourFactories_; }

private:
    friend class AnimatorControllerBuilder;

    template <class T>
    static std::span<const T> Slice(const std::vector<T>& all, AnimatorRange range) {
        return std::span<const T>(all).subspan(range.first, range.count);
    }

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorId> parameterIds_;  ///< parallel to parameters_: a tight array to scan
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<AnimatorTransition> anyStateTransitions_;
    std::vector<AnimatorCondition> conditions_;
    std::vector<AnimatorClipEvent> events_;
    std::vector<BehaviourFactory> behaviourFactories_;
    std::int32_t defaultState_ = 0;
};

}  // namespace engine
