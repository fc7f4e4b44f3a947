#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// The outgoing side of a cross-fade, for the renderer only: timing and callbacks never wait for it.
struct AnimatorBlend {
    bool active = false;
    AnimatorStateInfo from;  ///< the state being faded out, still advancing at its last speed
    float weight = 1.0f;     ///< [0, 1] share of the current state in the pose
};

// Plays an AnimatorController on a scene object. Our models move by code, so the animator yields
// timing, not poses: the current state, its normalised time and the parameter values, read by the
// renderer, and callbacks at exact moments, relied on by the game's rules.
//
// The AnimatorSystem updates every live animator once a frame, after the routines. One update:
//   1. At most one change of state before time moves: a pending Play (or, on the first update,
//      the default state) is entered; failing that, the first transition whose conditions hold
//      now fires: Any State transitions first, then the state's own, each in declaration order.
//      Entering a state means: exit of the old state (its behaviours' OnStateExit in order, then
//      onStateExit), then enter of the new one (OnStateEnter, then onStateEnter, then the clip
//      events that lie exactly at its start time).
//   2. The state's normalised time advances by delta × speed() × state speed × multiplier / clip
//      length. The clip events it passes fire in time order (onClipEvent), once per pass; after
//      each, the transitions are looked at again, since a listener may have set a parameter. The
//      advance stops early where an exit-time transition is due.
//   3. OnStateUpdate, then OnStateMove, of the state's behaviours.
//   4. If a transition is due, the old state is exited, the new one entered, and the rest of the
//      frame's time plays in it from step 1. A long frame thus runs every pass that fits, each with
//      its own enter, events, update and exit, and the time of each point is exact.
// Triggers are consumed by the transition that fires on them. A point counts as reached when it is
// less than the clock's tolerance away (the same rule as waits), so frames of 1/60 s land on it.
//
// While not live the animator keeps its state and stands still; it registers with the scene's
// AnimatorSystem whenever it goes live.
class Animator final : public Component {
public:
    // Guards the frame against a runaway speed: beyond this many events and exits in one update,
    // the rest of that frame's time is dropped.
    static constexpr int kMaxPointsPerUpdate = 4096;
    // Guards against states that hand over to each other without time passing: beyond this many
    // such changes in one update, the update ends.
    static constexpr int kMaxInstantSwitches = 8;

    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
    ~Animator() override;

    // Starts over: the controller's default values, fresh behaviours, its default state entered at
    // the next update. The old state is not exited.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // --- parameters --------------------------------------------------------------------------
    // An unknown id, or one naming a parameter of another type, is ignored by the setters and
    // reads as false / 0: the game sets parameters that some skins' controllers lack.
    void SetBool(AnimatorId id, bool value);
    void SetInteger(AnimatorId id, std::int32_t value);
    void SetFloat(AnimatorId id, float value);
    void SetTrigger(AnimatorId id);
    void ResetTrigger(AnimatorId id);
    bool GetBool(AnimatorId id) const;  ///< a Bool's value, or whether a Trigger is set
    std::int32_t GetInteger(AnimatorId id) const;
    float GetFloat(AnimatorId id) const;
    bool HasParameter(AnimatorId id) const { return controller_ && controller_->FindParameter(id) >= 0; }

    void SetBool(std::string_view name, bool value) { SetBool(AnimatorId(name), value); }
    void SetInteger(std::string_view name, std::int32_t value) { SetInteger(AnimatorId(name), value); }
    void SetFloat(std::string_view name, float value) { SetFloat(AnimatorId(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(AnimatorId(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(AnimatorId(name)); }
    bool GetBool(std::string_view name) const { return GetBool(AnimatorId(name)); }
    std::int32_t GetInteger(std::string_view name) const { return GetInteger(AnimatorId(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(AnimatorId(name)); }

    // Every value, parallel to controller()->parameters().
    std::span<const AnimatorValue> parameterValues() const { return values_; }

    // --- playback ----------------------------------------------------------------------------
    // Enters the state at the next update (or, from inside this animator's callbacks, as soon as
    // the callback returns and time remains in the frame), from `normalizedTime`, exiting the
    // current state first, also when it is the same state. An unknown state is ignored.
    void Play(AnimatorId state, double normalizedTime = 0.0);
    void Play(std::string_view state, double normalizedTime = 0.0) {
        Play(AnimatorId(state), normalizedTime);
    }

    // The state playing; before the first update, the one about to be entered. Empty without a
    // controller.
    AnimatorStateInfo currentState() const;
    AnimatorBlend blend() const;

    float speed() const { return speed_; }
    void SetSpeed(float speed);  ///< [>= 0] scales the whole animator; other values count as 0
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    // This animator's first behaviour of type T, in state order; null if none.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& behaviour : behaviours_) {
            if (auto* found = dynamic_cast<T*>(behaviour.get()))
                return found;
        }
        return nullptr;
    }

    // --- hooks, for components that listen without a behaviour object ---------------------------
    Event<Animator&, const AnimatorStateInfo&> onStateEnter;
    Event<Animator&, const AnimatorStateInfo&> onStateExit;
    Event<Animator&, const AnimatorClipEvent&> onClipEvent;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    // How a stretch of play ended.
    struct Stop {
        enum class Kind : std::uint8_t { TimeUp, Transition, Request, Interrupted };
        Kind kind = Kind::TimeUp;
        const AnimatorTransition* transition = nullptr;
    };

    // The outgoing state of a cross-fade.
    struct Fade {
        std::int32_t state = -1;  ///< -1: none
        double time = 0.0;
        double rate = 0.0;      ///< normalised time per second, kept from the moment of the switch
        double elapsed = 0.0;   ///< [>= 0] seconds
        double duration = 0.0;  ///< [> 0] seconds
    };

    void Update(double deltaTime, double unscaledDeltaTime);
    void Step(double seconds);
    Stop PlayStretch(double& remaining, int& budget, std::uint32_t run);
    void Advance(double& remaining, double time, double used);

    const AnimatorTransition* FindTransitionNow() const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    // The next moment a transition with exit time is due and its conditions hold: {time, transition}.
    std::pair<double, const AnimatorTransition*> NextExit(const AnimatorState& state, bool includeNow) const;
    double NextEvent(const AnimatorState& state) const;

    // Each returns false when a callback ended this update (disabled the animator, replaced its
    // controller): the caller then stops at once.
    bool EnterRequested(std::uint32_t run);
    bool Switch(const AnimatorTransition& transition, std::uint32_t run);
    bool Exit(std::uint32_t run);
    bool Enter(std::int32_t state, double time, std::uint32_t run);
    bool FireEvents(const AnimatorState& state, double from, double at, bool inclusive, std::uint32_t run);
    bool CallUpdates(std::uint32_t run);
    bool Running(std::uint32_t run) const { return run_ == run && slot_ >= 0; }

    const AnimatorState& StateAt(std::int32_t index) const {
        return controller_->states()[static_cast<std::size_t>(index)];
    }
    float MultiplierOf(const AnimatorState& state) const;
    double RateOf(const AnimatorState& state) const;  ///< normalised time per second
    AnimatorStateInfo InfoOf(std::int32_t state, double time) const;
    AnimatorValue* ValueOf(AnimatorId id, AnimatorParameterType type);
    const AnimatorValue* ValueOf(AnimatorId id, AnimatorParameterType type) const;
    void RetireCurrent();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<AnimatorValue> values_;  ///< parallel to the controller's parameters
    std::vector<std::unique_ptr<AnimatorStateBehaviour>> behaviours_;  ///< parallel to its behaviour recipes
    std::int32_t state_ = -1;      ///< index of the state playing; -1 before the first update
    double time_ = 0.0;            ///< [>= 0] its normalised time
    std::int32_t requested_ = -1;  ///< state to enter at the next chance, or -1
    double requestedTime_ = 0.0;   ///< [>= 0]
    Fade fade_;
    float speed_ = 1.0f;  ///< [>= 0]
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Scaled;
    int slot_ = -1;          ///< its place in the AnimatorSystem while live, else -1
    std::uint32_t run_ = 0;  ///< bumped whenever an update in progress must end
    bool updating_ = false;
    // What a controller swap during this animator's own callbacks replaced: kept to the end of the
    // update, because a behaviour of it may be the one running.
    std::vector<std::shared_ptr<const AnimatorController>> retiredControllers_;
    std::vector<std::unique_ptr<AnimatorStateBehaviour>> retiredBehaviours_;
};

}  // namespace engine
