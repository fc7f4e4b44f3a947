/*
 * Plays a controller's states over time: an update moves the current state's normalized time
 * forward, fires the clip events it passes and takes the transitions that come due. Step cuts the
 * update at these points, so they happen in time order even when one update covers several. Play
 * and SetController leave a request, which Step later turns into an exit and an enter. Callbacks
 * may swap the controller or disable the animator midway; both change run_, by which the steps
 * underway know to stop.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Infinity loses to any real crossing in std::min, so a state with nothing ahead simply plays its
// time out.
constexpr double kNever = std::numeric_limits<double>::infinity();

float AtLeastZero(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

// The first moment after `from` (or at it, when `inclusive`) at which the point at `at` of a pass
// comes round: once in a state that plays once, in every pass of a looping one.
double NextCrossing(double at, double from, bool inclusive, bool loop) {
    // Looping example with `at` 0.25: from 1.5 the result is 0.25 + floor(1.25) + 1 = 2.25. From
    // exactly 1.25 it is 1.25 when inclusive and 2.25 when not. The max with 0 keeps a point still
    // ahead in the first pass from being moved back below `at`.
    if (!loop)
        return (inclusive ? at >= from : at > from) ? at : kNever;
    double crossing = at + std::max(0.0, inclusive ? std::ceil(from - at) : std::floor(from - at) + 1.0);
    // Rounding in `from - at` may land one pass short.
    if (crossing < from || (!inclusive && crossing == from))
        crossing += 1.0;
    return crossing;
}

// A double holds every 32-bit integer and every float exactly, so comparing with the threshold
// loses nothing.
double NumberOf(const AnimatorValue& value, AnimatorParameterType type) {
    return type == AnimatorParameterType::Int ? static_cast<double>(value.integer)
                                              : static_cast<double>(value.number);
}

bool Holds(const AnimatorCondition& condition, const AnimatorValue& value, AnimatorParameterType type) {
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return value.flag;
        case AnimatorConditionMode::IfNot:
            return !value.flag;
        case AnimatorConditionMode::Greater:
            return NumberOf(value, type) > condition.threshold;
        case AnimatorConditionMode::Less:
            return NumberOf(value, type) < condition.threshold;
        case AnimatorConditionMode::Equals:
            return NumberOf(value, type) == condition.threshold;
        case AnimatorConditionMode::NotEquals:
            return NumberOf(value, type) != condition.threshold;
    }
    return false;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Must run before the members below are replaced, since it saves the old controller and
    // behaviours.
    RetireCurrent();
    controller_ = std::move(controller);
    ++run_;
    values_.clear();
    behaviours_.clear();
    state_ = -1;
    time_ = 0.0;
    requested_ = -1;
    fade_ = {};
    if (!controller_)
        return;
    for (const AnimatorParameter& parameter : controller_->parameters())
        values_.push_back(parameter.defaultValue);
    // A state's behaviour range indexes this list, so it has to keep the order of the factories.
    for (const auto& make : controller_->behaviourFactories())
        behaviours_.push_back(make());
    // The default state is only requested here; its enter callbacks run in the next Step. With no
    // states the request stays at -1 and Step does nothing.
    if (!controller_->states().empty())
        requested_ = controller_->defaultState();
    requestedTime_ = 0.0;
}

void Animator::RetireCurrent() {
    // During an update, the behaviour that called SetController is still on the stack, as are
    // references into the old controller. Both are kept until Update clears the retired lists;
    // outside an update they can go at once.
    if (!updating_)
        return;
    retiredControllers_.push_back(controller_);
    for (auto& behaviour : behaviours_)
        retiredBehaviours_.push_back(std::move(behaviour));
}

// ---- parameters -------------------------------------------------------------------------------

AnimatorValue* Animator::ValueOf(AnimatorId id, AnimatorParameterType type) {
    return const_cast<AnimatorValue*>(std::as_const(*this).ValueOf(id, type));
}

const AnimatorValue* Animator::ValueOf(AnimatorId id, AnimatorParameterType type) const {
    if (!controller_)
        return nullptr;
    const std::int32_t index = controller_->FindParameter(id);
    // An id that is unknown or of another type gives null, so setters then do nothing and getters
    // return false or zero.
    if (index < 0 || controller_->parameters()[static_cast<std::size_t>(index)].type != type)
        return nullptr;
    return &values_[static_cast<std::size_t>(index)];
}

void Animator::SetBool(AnimatorId id, bool value) {
    if (AnimatorValue* slot = ValueOf(id, AnimatorParameterType::Bool))
        slot->flag = value;
}

void Animator::SetInteger(AnimatorId id, std::int32_t value) {
    if (AnimatorValue* slot = ValueOf(id, AnimatorParameterType::Int))
        slot->integer = value;
}

void Animator::SetFloat(AnimatorId id, float value) {
    if (AnimatorValue* slot = ValueOf(id, AnimatorParameterType::Float))
        slot->number = value;
}

void Animator::SetTrigger(AnimatorId id) {
    if (AnimatorValue* slot = ValueOf(id, AnimatorParameterType::Trigger))
        slot->flag = true;
}

void Animator::ResetTrigger(AnimatorId id) {
    if (AnimatorValue* slot = ValueOf(id, AnimatorParameterType::Trigger))
        slot->flag = false;
}

bool Animator::GetBool(AnimatorId id) const {
    if (const AnimatorValue* slot = ValueOf(id, AnimatorParameterType::Bool))
        return slot->flag;
    // A trigger can be read as a bool, though SetBool doesn't write one.
    const AnimatorValue* trigger = ValueOf(id, AnimatorParameterType::Trigger);
    return trigger && trigger->flag;
}

std::int32_t Animator::GetInteger(AnimatorId id) const {
    const AnimatorValue* slot = ValueOf(id, AnimatorParameterType::Int);
    return slot ? slot->integer : 0;
}

float Animator::GetFloat(AnimatorId id) const {
    const AnimatorValue* slot = ValueOf(id, AnimatorParameterType::Float);
    return slot ? slot->number : 0.0f;
}

// ---- playback settings and read-outs ------------------------------------------------------------

void Animator::Play(AnimatorId state, double normalizedTime) {
    if (!controller_)
        return;
    const std::int32_t index = controller_->FindState(state);
    if (index < 0)
        return;
    // Only recorded: the last Play before Step looks wins, and callbacks already underway still
    // finish because run_ stays the same. Naming the current state restarts it, with its exit and
    // enter callbacks.
    requested_ = index;
    requestedTime_ = std::isfinite(normalizedTime) && normalizedTime > 0.0 ? normalizedTime : 0.0;
}

void Animator::SetSpeed(float speed) {
    speed_ = AtLeastZero(speed);
}

float Animator::MultiplierOf(const AnimatorState& state) const {
    if (state.speedParameter < 0)
        return 1.0f;
    // A negative or non-finite parameter counts as 0, which holds the state still and never plays
    // it backwards.
    return AtLeastZero(values_[static_cast<std::size_t>(state.speedParameter)].number);
}

double Animator::RateOf(const AnimatorState& state) const {
    // Passes per second: speed 1, multiplier 2 and length 4 give 0.5, so two seconds make one
    // pass.
    return static_cast<double>(state.speed) * MultiplierOf(state) / state.length;
}

AnimatorStateInfo Animator::InfoOf(std::int32_t index, double time) const {
    const AnimatorState& state = StateAt(index);
    AnimatorStateInfo info;
    info.name = state.name;
    info.id = state.id;
    info.normalizedTime = time;
    info.clipLength = state.length;
    info.speed = state.speed;
    info.speedMultiplier = MultiplierOf(state);
    const float speed = info.speed * info.speedMultiplier;
    // Seconds one pass takes at the state's own speed, without the animator's speed_; infinite
    // while the state stands still.
    info.length = speed > 0.0f ? state.length / speed : std::numeric_limits<float>::infinity();
    info.loop = state.loop;
    return info;
}

AnimatorStateInfo Animator::currentState() const {
    if (state_ >= 0)
        return InfoOf(state_, time_);
    // Before the first state is entered, the requested one is reported, so callers see where
    // playback will begin.
    if (requested_ >= 0)
        return InfoOf(requested_, requestedTime_);
    return {};
}

AnimatorBlend Animator::blend() const {
    if (fade_.state < 0)
        return {};
    // Describes the state being left and how far the fade has gone. The division is sound because
    // Switch starts a fade only for a duration above 0.
    return {true, InfoOf(fade_.state, fade_.time), static_cast<float>(fade_.elapsed / fade_.duration)};
}

// ---- life in the scene ------------------------------------------------------------------------

void Animator::OnEnable() {
    scene().animators().Add(*this);
}

void Animator::OnDisable() {
    // Stops an update in progress when a callback disables the animator. State, time and
    // parameters are kept, so enabling it again resumes from there.
    ++run_;
    scene().animators().Remove(*this);
}

// ---- the update -------------------------------------------------------------------------------

void Animator::Update(double deltaTime, double unscaledDeltaTime) {
    const double delta = updateMode_ == AnimatorUpdateMode::Scaled ? deltaTime : unscaledDeltaTime;
    updating_ = true;
    Step(delta * speed_);
    updating_ = false;
    // Released only after Step has returned, when no retired behaviour is running any more.
    retiredControllers_.clear();
    retiredBehaviours_.clear();
}

void Animator::Step(double seconds) {
    if (!controller_ || (state_ < 0 && requested_ < 0))
        return;
    // Every callback is followed by a check against this number, so a step begun under an old
    // controller doesn't touch the new one.
    const std::uint32_t run = run_;
    double remaining = std::max(seconds, 0.0);
    int budget = kMaxPointsPerUpdate;
    int instantSwitches = 0;
    for (;;) {
        const double before = remaining;
        bool switched = false;
        if (requested_ >= 0) {
            switched = true;
            if (!EnterRequested(run))
                return;
        } else if (const AnimatorTransition* transition = FindTransitionNow()) {
            switched = true;
            if (!Switch(*transition, run))
                return;
        }
        // Runs even with no time left, so a paused animator still gets its update callbacks. They
        // come before the transition below is taken, so the state being left sees the moment it
        // ends.
        const Stop stop = PlayStretch(remaining, budget, run);
        if (stop.kind == Stop::Kind::Interrupted || !CallUpdates(run))
            return;
        if (stop.kind == Stop::Kind::Transition) {
            switched = true;
            if (!Switch(*stop.transition, run))
                return;
        }
        // Switches that use no time could repeat forever, for example when an enter callback calls
        // Play each time; past the limit the update ends.
        if (switched && remaining == before && ++instantSwitches > kMaxInstantSwitches)
            return;
        if (stop.kind == Stop::Kind::TimeUp || remaining <= 0.0)
            return;
    }
}

Animator::Stop Animator::PlayStretch(double& remaining, int& budget, std::uint32_t run) {
    bool afterEvents = false;
    for (;;) {
        if (requested_ >= 0)
            return {Stop::Kind::Request};
        // Listeners may have changed parameters, so conditions are tested again after each event.
        // Not on the first round: a state just entered first gets to play.
        if (afterEvents) {
            if (const AnimatorTransition* transition = FindTransitionNow())
                return {Stop::Kind::Transition, transition};
        }
        const AnimatorState& state = StateAt(state_);
        const double rate = RateOf(state);
        const double reach = time_ + remaining * rate;
        // The time tolerance in passes. A point that rounding puts a hair beyond reach is met now
        // and not one update late.
        const double slack = rate * ToSeconds(kTimeTolerance);
        const double event = NextEvent(state);
        // After events fired, an exit time at this very moment counts again, since a listener may
        // just have made its conditions hold.
        const auto [exit, transition] = NextExit(state, afterEvents);
        const double point = std::min(event, exit);
        if (point > reach + slack) {
            Advance(remaining, reach, remaining);
            return {};
        }
        // The budget is shared by all stretches of one update. A very short looping clip under a
        // long delta would otherwise pass points for ages; the time left over is dropped.
        if (--budget < 0) {
            remaining = 0.0;
            return {};
        }
        const double from = time_;
        // At rate 0.5, going from 0.25 to 0.75 uses one second. A state standing still can only
        // meet a point where it already is, which uses none.
        Advance(remaining, point, rate > 0.0 ? (point - from) / rate : 0.0);
        // On a tie the event goes first, and the next round finds the exit at the same time.
        if (exit < event)
            return {Stop::Kind::Transition, transition};
        if (!FireEvents(state, from, point, false, run))
            return {Stop::Kind::Interrupted};
        afterEvents = true;
    }
}

void Animator::Advance(double& remaining, double time, double used) {
    time_ = time;
    // The tolerance lets a point cost slightly more than what is left, hence the clamp.
    remaining = std::max(0.0, remaining - used);
    if (fade_.state < 0)
        return;
    fade_.elapsed += used;
    // The state fading out keeps moving at the rate it had when left, but its clip events are not
    // fired.
    fade_.time += fade_.rate * used;
    if (fade_.elapsed + ToSeconds(kTimeTolerance) >= fade_.duration)
        fade_ = {};
}

double Animator::NextEvent(const AnimatorState& state) const {
    double next = kNever;
    for (const AnimatorClipEvent& event : controller_->EventsOf(state)) {
        // Strictly after time_, because events at time_ itself were fired on entering or at the
        // previous point.
        next = std::min(next, NextCrossing(event.normalizedTime, time_, false, state.loop));
    }
    return next;
}

std::pair<double, const AnimatorTransition*> Animator::NextExit(const AnimatorState& state,
                                                                bool includeNow) const {
    std::pair<double, const AnimatorTransition*> next{kNever, nullptr};
    for (const AnimatorTransition& transition : controller_->TransitionsOf(state)) {
        if (!transition.hasExitTime)
            continue;
        const double at = NextCrossing(transition.exitTime, time_, includeNow, state.loop);
        // The strict comparison lets the transition listed first win a tie. Conditions are judged
        // with the values of now; PlayStretch asks again after each event.
        if (at < next.first && ConditionsHold(transition))
            next = {at, &transition};
    }
    return next;
}

const AnimatorTransition* Animator::FindTransitionNow() const {
    for (const AnimatorTransition& transition : controller_->anyStateTransitions()) {
        // Without this, a condition that stays true would enter the same state again on each
        // check.
        if (transition.to == state_ && !transition.canTransitionToSelf)
            continue;
        if (ConditionsHold(transition))
            return &transition;
    }
    const AnimatorState& state = StateAt(state_);
    for (const AnimatorTransition& transition : controller_->TransitionsOf(state)) {
        // A looping state's exit time is a moment of each pass, met only while time passes it.
        if (transition.hasExitTime && (state.loop || time_ < transition.exitTime))
            continue;
        if (ConditionsHold(transition))
            return &transition;
    }
    return nullptr;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    const auto parameters = controller_->parameters();
    for (const AnimatorCondition& condition : controller_->ConditionsOf(transition)) {
        if (!Holds(condition, values_[condition.parameter], parameters[condition.parameter].type))
            return false;
    }
    // A transition without conditions holds at once.
    return true;
}

// ---- entering and leaving states ----------------------------------------------------------------

bool Animator::EnterRequested(std::uint32_t run) {
    // Cleared before any callback runs, so a Play made by one of them remains as a new request.
    const std::int32_t state = std::exchange(requested_, -1);
    fade_ = {};
    if (state_ >= 0 && !Exit(run))
        return false;
    return Enter(state, requestedTime_, run);
}

bool Animator::Switch(const AnimatorTransition& transition, std::uint32_t run) {
    const auto parameters = controller_->parameters();
    for (const AnimatorCondition& condition : controller_->ConditionsOf(transition)) {
        if (parameters[condition.parameter].type == AnimatorParameterType::Trigger) {
            // Triggers are used up only by the transition taken, and before the callbacks, so one
            // set again during them survives.
            values_[condition.parameter].flag = false;
        }
    }
    fade_ = {};
    if (transition.duration > 0.0f) {
        // Taken before Exit and Enter, while state_ and time_ still describe the state being left.
        // A fade already running is dropped, not blended further.
        fade_ = {state_, time_, RateOf(StateAt(state_)), 0.0, transition.duration};
    }
    return Exit(run) && Enter(transition.to, 0.0, run);
}

bool Animator::Exit(std::uint32_t run) {
    // Copied, so the loop doesn't read the range through a controller that a callback may have
    // replaced.
    const AnimatorRange range = StateAt(state_).behaviours;
    for (std::uint32_t i = 0; i < range.count; ++i) {
        behaviours_[range.first + i]->OnStateExit(*this, InfoOf(state_, time_));
        if (!Running(run))
            return false;
    }
    onStateExit.Invoke(*this, InfoOf(state_, time_));
    return Running(run);
}

bool Animator::Enter(std::int32_t state, double time, std::uint32_t run) {
    // Set before the callbacks, so they read the new state from currentState.
    state_ = state;
    time_ = time;
    const AnimatorRange range = StateAt(state_).behaviours;
    for (std::uint32_t i = 0; i < range.count; ++i) {
        behaviours_[range.first + i]->OnStateEnter(*this, InfoOf(state_, time_));
        if (!Running(run))
            return false;
    }
    onStateEnter.Invoke(*this, InfoOf(state_, time_));
    // Inclusive, so an event exactly at the entry time fires here; PlayStretch then looks only
    // beyond it.
    return Running(run) && FireEvents(StateAt(state_), time, time, true, run);
}

bool Animator::FireEvents(const AnimatorState& state, double from, double at, bool inclusive,
                          std::uint32_t run) {
    for (const AnimatorClipEvent& event : controller_->EventsOf(state)) {
        // Exact comparison works because NextEvent computed the point by the same call with the
        // same values. Events sharing the moment fire in the controller's order.
        if (NextCrossing(event.normalizedTime, from, inclusive, state.loop) != at)
            continue;
        onClipEvent.Invoke(*this, event);
        if (!Running(run))
            return false;
    }
    return true;
}

bool Animator::CallUpdates(std::uint32_t run) {
    const AnimatorRange range = StateAt(state_).behaviours;
    for (std::uint32_t i = 0; i < range.count; ++i) {
        behaviours_[range.first + i]->OnStateUpdate(*this, InfoOf(state_, time_));
        if (!Running(run))
            return false;
    }
    // A second loop, so every OnStateUpdate of the state has run before the first OnStateMove.
    for (std::uint32_t i = 0; i < range.count; ++i) {
        behaviours_[range.first + i]->OnStateMove(*this, InfoOf(state_, time_));
        if (!Running(run))
            return false;
    }
    return true;
}

}  // namespace engine
