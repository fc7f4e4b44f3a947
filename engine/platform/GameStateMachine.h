#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameStateMachine;

// One screen of the game's flow (menu, playing, won, ...). The machine calls OnEnter when it
// becomes the current state and OnExit when it stops being so.
class GameState {
public:
    explicit GameState(std::string name) : name_(std::move(name)) {}
    virtual ~GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    const std::string& name() const { return name_; }
    GameStateMachine* machine() const { return machine_; }

    virtual void OnEnter() {}
    virtual void OnExit() {}

private:
    friend class GameStateMachine;
    std::string name_;
    GameStateMachine* machine_ = nullptr;
};

// Owns the states and holds the current one. A transition asked for while another is under way
// (from an OnEnter or OnExit) runs right after it, so every state's exit precedes the next enter.
class GameStateMachine {
public:
    template <class State, class... Args>
    State& AddState(Args&&... args) {
        auto state = std::make_unique<State>(std::forward<Args>(args)...);
        State& added = *state;
        added.machine_ = this;
        states_.push_back(std::move(state));
        return added;
    }

    GameState* Find(const std::string& name) const;
    GameState* current() const { return current_; }

    // Leaves the current state (if any) and enters `next`; entering the current state again
    // runs its exit and enter once more.
    void TransitionTo(GameState& next);

    // The device's back button: states that show the end of a level turn its handling off.
    bool backButtonEnabled = true;

private:
    std::vector<std::unique_ptr<GameState>> states_;
    GameState* current_ = nullptr;
    GameState* pending_ = nullptr;
    bool transitioning_ = false;
};

}  // namespace engine
