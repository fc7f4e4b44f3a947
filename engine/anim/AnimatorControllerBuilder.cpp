/*
 * Turns a description written by name into the flat, index-based tables of an AnimatorController.
 * The fluent calls only record what they are given; names are resolved and checked in Build, so a
 * transition may name a state or parameter declared later. Build fills parameters, then states,
 * then transitions, because each step looks up indices in the tables before it. Any mistake ends
 * in std::invalid_argument, so a caller gets a complete controller or none.
 */
#include "engine/anim/AnimatorControllerBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Being noreturn, it lets the code after a failed check use the index or value as valid.
[[noreturn]] void Fail(const std::string& what) {
    throw std::invalid_argument("animator controller: " + what);
}

// NaN and infinity are refused as well as negative numbers; zero passes.
bool AtLeastZero(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

// A Trigger accepts only If, so no transition can wait for a trigger to be unset. Int and Float
// accept the four comparisons and neither of the flag modes.
bool FitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Trigger:
            return mode == AnimatorConditionMode::If;
        case AnimatorParameterType::Int:
        case AnimatorParameterType::Float:
            return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    }
    // Reached only when the type holds a value outside the four enumerators.
    return false;
}

std::uint32_t SizeOf(std::size_t size) {
    return static_cast<std::uint32_t>(size);
}

// Index of the entry whose id is `id`, or -1.
template <class T>
std::int32_t IndexOf(const std::vector<T>& entries, AnimatorId id) {
    // The first match wins. Within a built table there is at most one, since CheckNewName refuses
    // a second entry with the same id.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].id == id)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Fails when `name` is empty or its id is taken by an earlier entry of `entries`.
template <class T>
void CheckNewName(const std::vector<T>& entries, const std::string& name, const char* kind) {
    if (name.empty())
        Fail(std::string(kind) + " without a name");
    // Lookups at run time go by id alone, so two different names that give the same id must be
    // refused just like a repeated name. The two cases get different messages, because the second
    // would be puzzling if reported as a duplicate.
    const std::int32_t clash = IndexOf(entries, AnimatorId(name));
    if (clash < 0)
        return;
    const std::string& other = entries[static_cast<std::size_t>(clash)].name;
    if (other == name)
        Fail(std::string("duplicate ") + kind + " \"" + name + "\"");
    Fail(std::string(kind) + "s \"" + other + "\" and \"" + name + "\" have the same id");
}

}  // namespace

// ---- StateBuilder -----------------------------------------------------------------------------

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::Event(
    std::string name, float normalizedTime) {
    // The name is copied, not moved: braced initialisers are evaluated left to right, so a move
    // into the first field would leave the id to be computed from a moved-from string.
    events_.push_back({name, AnimatorId(name), normalizedTime});
    return *this;
}

AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::Behaviour(
    AnimatorController::BehaviourFactory factory) {
    behaviours_.push_back(std::move(factory));
    return *this;
}

// ---- TransitionBuilder ------------------------------------------------------------------------

using TransitionBuilder = AnimatorControllerBuilder::TransitionBuilder;

// Keeps the parameter as text; BuildTransitions later turns it into an index and checks the mode
// against the parameter's type.
TransitionBuilder& TransitionBuilder::Add(std::string parameter, AnimatorConditionMode mode,
                                          float threshold) {
    conditions_.push_back({std::move(parameter), mode, threshold});
    return *this;
}

// If and IfNot pass a threshold of 0 merely to fill the field, which only the comparison modes
// use.
TransitionBuilder& TransitionBuilder::If(std::string parameter) {
    return Add(std::move(parameter), AnimatorConditionMode::If, 0.0f);
}
TransitionBuilder& TransitionBuilder::IfNot(std::string parameter) {
    return Add(std::move(parameter), AnimatorConditionMode::IfNot, 0.0f);
}
TransitionBuilder& TransitionBuilder::Greater(std::string parameter, float threshold) {
    return Add(std::move(parameter), AnimatorConditionMode::Greater, threshold);
}
TransitionBuilder& TransitionBuilder::Less(std::string parameter, float threshold) {
    return Add(std::move(parameter), AnimatorConditionMode::Less, threshold);
}
TransitionBuilder& TransitionBuilder::Equals(std::string parameter, float threshold) {
    return Add(std::move(parameter), AnimatorConditionMode::Equals, threshold);
}
TransitionBuilder& TransitionBuilder::NotEquals(std::string parameter, float threshold) {
    return Add(std::move(parameter), AnimatorConditionMode::NotEquals, threshold);
}

// The flag is kept apart from the value because 0 is a valid exit time and must differ from having
// none.
TransitionBuilder& TransitionBuilder::ExitTime(float normalizedTime) {
    hasExitTime_ = true;
    exitTime_ = normalizedTime;
    return *this;
}

TransitionBuilder& TransitionBuilder::Duration(float seconds) {
    duration_ = seconds;
    return *this;
}

TransitionBuilder& TransitionBuilder::CanTransitionToSelf(bool allowed) {
    canTransitionToSelf_ = allowed;
    return *this;
}

// ---- AnimatorControllerBuilder ----------------------------------------------------------------

AnimatorControllerBuilder& AnimatorControllerBuilder::AddParameter(std::string name,
                                                                   AnimatorParameterType type,
                                                                   AnimatorValue value) {
    // The id has to be computed before the next line moves the name away.
    const AnimatorId id(name);
    parameters_.push_back({std::move(name), id, type, value});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(std::string name, bool defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Bool, {.flag = defaultValue});
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Int(std::string name, std::int32_t defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Int, {.integer = defaultValue});
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Float(std::string name, float defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Float, {.number = defaultValue});
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(std::string name) {
    return AddParameter(std::move(name), AnimatorParameterType::Trigger, {});
}

// Returns the new state's builder, not this one, so chained calls add events and behaviours to
// that state.
AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::State(std::string name,
                                                                          AnimatorStateSettings settings) {
    StateBuilder& state = states_.emplace_back();
    state.name_ = std::move(name);
    state.settings_ = std::move(settings);
    return state;
}

TransitionBuilder& AnimatorControllerBuilder::Transition(std::string from, std::string to) {
    TransitionBuilder& transition = transitions_.emplace_back();
    transition.from_ = std::move(from);
    transition.to_ = std::move(to);
    return transition;
}

TransitionBuilder& AnimatorControllerBuilder::AnyStateTransition(std::string to) {
    // The source name stays empty and the flag alone marks the transition, so an ordinary state
    // may itself be called "Any State" without confusion.
    TransitionBuilder& transition = Transition({}, std::move(to));
    transition.fromAnyState_ = true;
    return transition;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::DefaultState(std::string name) {
    defaultState_ = std::move(name);
    return *this;
}

// Leaves the builder unchanged, so it can be called again and yields a separate controller each
// time.
std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::Build() const {
    auto controller = std::make_shared<AnimatorController>();
    BuildParameters(*controller);
    BuildStates(*controller);
    BuildTransitions(*controller);
    // Without a chosen default the index stays 0, the first state declared; BuildStates has made
    // sure that one exists.
    if (!defaultState_.empty()) {
        AnimatorController& c = *controller;
        c.defaultState_ = IndexOf(c.states_, AnimatorId(defaultState_));
        // The name is compared after the id lookup, because a misspelt name could share its id
        // with a real state and silently select it. States and parameters named by transitions are
        // checked the same way.
        if (c.defaultState_ < 0 ||
            c.states_[static_cast<std::size_t>(c.defaultState_)].name != defaultState_) {
            Fail("unknown default state \"" + defaultState_ + "\"");
        }
    }
    return controller;
}

void AnimatorControllerBuilder::BuildParameters(AnimatorController& c) const {
    for (const AnimatorParameter& parameter : parameters_) {
        // Must run before the entry is added, or the parameter would clash with itself.
        CheckNewName(c.parameters_, parameter.name, "parameter");
        c.parameters_.push_back(parameter);
        // Kept in step with parameters_, since FindParameter scans only this array and its result
        // indexes both.
        c.parameterIds_.push_back(parameter.id);
    }
    // Conditions store the parameter index in 16 bits. With 65535 parameters the highest index is
    // 65534, which fits.
    if (c.parameters_.size() > 0xFFFF)
        Fail("more than 65535 parameters");
}

void AnimatorControllerBuilder::BuildStates(AnimatorController& c) const {
    if (states_.empty())
        Fail("no state");
    for (const StateBuilder& source : states_) {
        CheckNewName(c.states_, source.name_, "state");
        const AnimatorStateSettings& settings = source.settings_;
        // Playback divides by the length, so zero is refused here, unlike for the speed, where
        // zero means a state that stands still.
        if (!(std::isfinite(settings.length) && settings.length > 0.0f)) {
            Fail("state \"" + source.name_ + "\" needs a length above 0");
        }
        if (!AtLeastZero(settings.speed))
            Fail("state \"" + source.name_ + "\" has a negative speed");

        // This reference holds for the current pass of the loop only: adding the next state may
        // move the whole vector.
        AnimatorState& state = c.states_.emplace_back();
        state.name = source.name_;
        state.id = AnimatorId(source.name_);
        state.length = settings.length;
        state.speed = settings.speed;
        state.loop = settings.loop;
        if (!settings.speedParameter.empty()) {
            state.speedParameter = c.FindParameter(AnimatorId(settings.speedParameter));
            if (state.speedParameter < 0 ||
                c.parameters_[static_cast<std::size_t>(state.speedParameter)].type !=
                    AnimatorParameterType::Float) {
                Fail("speed parameter \"" + settings.speedParameter + "\" of state \"" + source.name_ +
                     "\" is not a Float parameter");
            }
        }

        // Sorted as a copy, so the builder keeps its declaration order.
        std::vector<AnimatorClipEvent> events = source.events_;
        for (const AnimatorClipEvent& event : events) {
            if (event.name.empty())
                Fail("an event of state \"" + source.name_ + "\" has no name");
            // Written as a negated range test so that NaN, which fails both comparisons, is
            // refused too.
            if (!(event.normalizedTime >= 0.0f && event.normalizedTime <= 1.0f)) {
                Fail("event \"" + event.name + "\" of state \"" + source.name_ + "\" lies outside [0, 1]");
            }
        }
        // Stable, so events at the same time keep their declaration order: a at 0.5, b at 0.2 and
        // c at 0.5 become b, a, c.
        std::stable_sort(events.begin(), events.end(),
                         [](const AnimatorClipEvent& a, const AnimatorClipEvent& b) {
                             return a.normalizedTime < b.normalizedTime;
                         });
        // The range is taken before the append, while the array's size is still the index of this
        // state's first event. With 3 events stored and 2 to add it is {3, 2}.
        state.events = {SizeOf(c.events_.size()), SizeOf(events.size())};
        c.events_.insert(c.events_.end(), events.begin(), events.end());

        state.behaviours = {SizeOf(c.behaviourFactories_.size()), SizeOf(source.behaviours_.size())};
        for (const auto& factory : source.behaviours_) {
            // Calling an empty std::function throws, so it is refused here rather than when an
            // animator creates its behaviours.
            if (!factory)
                Fail("state \"" + source.name_ + "\" has an empty behaviour recipe");
            c.behaviourFactories_.push_back(factory);
        }
    }
}

void AnimatorControllerBuilder::BuildTransitions(AnimatorController& c) const {
    // Transitions may be declared in any order, but a state's range must be one unbroken run, so
    // they are first gathered per source state.
    std::vector<std::vector<AnimatorTransition>> outgoing(c.states_.size());
    for (const TransitionBuilder& source : transitions_) {
        const bool fromAny = source.fromAnyState_;
        const std::string label =
            "transition " + (fromAny ? std::string("Any State") : source.from_) + " -> " + source.to_;
        AnimatorTransition transition;
        transition.to = IndexOf(c.states_, AnimatorId(source.to_));
        if (transition.to < 0 || c.states_[static_cast<std::size_t>(transition.to)].name != source.to_) {
            Fail(label + ": unknown state \"" + source.to_ + "\"");
        }
        // For Any State, `from` keeps its default kAnyState.
        if (!fromAny) {
            transition.from = IndexOf(c.states_, AnimatorId(source.from_));
            if (transition.from < 0 ||
                c.states_[static_cast<std::size_t>(transition.from)].name != source.from_) {
                Fail(label + ": unknown state \"" + source.from_ + "\"");
            }
        }
        if (fromAny && source.hasExitTime_)
            Fail(label + ": Any State has no exit time");
        if (!fromAny && source.canTransitionToSelf_)
            Fail(label + ": only Any State chooses whether to re-enter");
        // An empty condition list holds trivially, so without an exit time the transition would be
        // due at once, whenever its source state plays.
        if (source.conditions_.empty() && !source.hasExitTime_)
            Fail(label + ": needs a condition or an exit time");
        // Values above 1 are allowed, and the value is checked only when an exit time was set.
        if (source.hasExitTime_ && !AtLeastZero(source.exitTime_))
            Fail(label + ": negative exit time");
        if (!AtLeastZero(source.duration_))
            Fail(label + ": negative duration");
        transition.exitTime = source.exitTime_;
        transition.duration = source.duration_;
        transition.hasExitTime = source.hasExitTime_;
        transition.canTransitionToSelf = source.canTransitionToSelf_;

        transition.conditions = {SizeOf(c.conditions_.size()), SizeOf(source.conditions_.size())};
        for (const TransitionBuilder::Condition& condition : source.conditions_) {
            const std::int32_t parameter = c.FindParameter(AnimatorId(condition.parameter));
            if (parameter < 0 ||
                c.parameters_[static_cast<std::size_t>(parameter)].name != condition.parameter) {
                Fail(label + ": unknown parameter \"" + condition.parameter + "\"");
            }
            if (!FitsType(condition.mode, c.parameters_[static_cast<std::size_t>(parameter)].type)) {
                Fail(label + ": the condition does not fit the type of \"" + condition.parameter + "\"");
            }
            // The narrowing cast loses nothing, thanks to the limit in BuildParameters.
            c.conditions_.push_back(
                {static_cast<std::uint16_t>(parameter), condition.mode, condition.threshold});
        }

        if (fromAny) {
            c.anyStateTransitions_.push_back(transition);
        } else {
            outgoing[static_cast<std::size_t>(transition.from)].push_back(transition);
        }
    }
    // Joins the groups in state order, keeping declaration order, which is priority, within each.
    // A->B, B->A, A->C are stored as A->B, A->C, B->A, with ranges A {0, 2}, B {2, 1} and C {3,
    // 0}.
    for (std::size_t s = 0; s < c.states_.size(); ++s) {
        c.states_[s].transitions = {SizeOf(c.transitions_.size()), SizeOf(outgoing[s].size())};
        c.transitions_.insert(c.transitions_.end(), outgoing[s].begin(), outgoing[s].end());
    }
}

}  // namespace engine
