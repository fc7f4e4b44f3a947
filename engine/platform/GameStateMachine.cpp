/*
 * Switches states in a loop rather than by recursion: a TransitionTo made inside OnExit or OnEnter
 * only records its target and returns, and the outer call picks it up.
 */
#include "engine/platform/GameStateMachine.h"

namespace engine {

GameState* GameStateMachine::Find(const std::string& name) const {
    for (const auto& state : states_) {
        if (state->name() == name)
            return state.get();
    }
    return nullptr;
}

void GameStateMachine::TransitionTo(GameState& next) {
    // Only one request is remembered, so the last one made before the loop looks again wins.
    pending_ = &next;
    if (transitioning_)
        return;
    transitioning_ = true;
    while (GameState* target = pending_) {
        pending_ = nullptr;
        if (current_)
            current_->OnExit();
        current_ = target;
        current_->OnEnter();
    }
    transitioning_ = false;
}

}  // namespace engine
