/*
 * Drives started routines from their first run to the destruction of their coroutine frames. Start
 * runs a routine up to its first wait, and Update resumes it whenever that wait is over; both go
 * through Resume, which calls Finish once the chain has ended, failed or been asked to stop.
 * Finish frees the frame and lowers the owner's count, but the entry stays in the list until the
 * sweep at the end of Update.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : routines_) {
        if (state->outer)
            state->outer.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    // Takes over ownership of the frame, so the Routine parameter no longer destroys it; an empty
    // routine yields an empty handle.
    state->outer = routine.Take();
    if (!state->outer)
        return {};
    state->outer.promise().state = state.get();
    state->current = state->outer;
    state->owner = &owner;
    state->clock = clock_;
    // Listed and counted before the first run, because that run may call StopAll or end at once,
    // and Finish lowers the count.
    routines_.push_back(state);
    ++owner.routineCount_;
    Resume(*state);  // runs up to its first wait, as if called
    return RoutineHandle(state);
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.routineCount_ == 0)
        return;
    for (auto& state : routines_) {
        if (state->owner == &owner && !state->finished) {
            state->stopRequested = true;
            // A running coroutine must not be destroyed under its own feet; Resume sees the flag
            // and finishes it when it next suspends.
            if (!state->running)
                Finish(*state);
        }
    }
}

void RoutineScheduler::Update() {
    // Resumed routines may start others and grow the list. The fixed count leaves those for the
    // next frame, and indexing survives a reallocation that would invalidate iterators.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines_[i];
        if (state.finished)
            continue;
        if (state.stopRequested) {
            Finish(state);
            continue;
        }
        if (IsOver(state.wait))
            Resume(state);
    }
    std::erase_if(routines_, [](const auto& state) { return state->finished; });
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& state) { return !state->finished; }));
}

bool RoutineScheduler::IsOver(WaitCondition& wait) const {
    // A wait begun on frame 7 is not examined before frame 8, so even a zero-length one lasts a
    // frame.
    if (clock_->frameCount() <= wait.sinceFrame)
        return false;
    switch (wait.kind) {
        case WaitCondition::Kind::NextFrame:
            return true;
        case WaitCondition::Kind::GameTime:
            return ReachedTime(clock_->timeMicros(), wait.until);
        case WaitCondition::Kind::RealTime:
            return ReachedTime(clock_->realTimeMicros(), wait.until);
        case WaitCondition::Kind::Until:
            return wait.predicate();
        case WaitCondition::Kind::Poll:
            if (!ReachedTime(clock_->timeMicros(), wait.until))
                return false;
            if (wait.predicate())
                return true;
            // Counted from now rather than from the missed deadline, so a long frame causes one
            // late test and not a burst of them.
            wait.until = clock_->timeMicros() + wait.period;
            return false;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    // Runs until the chain waits or ends: each hand-over between an inner routine and the one
    // awaiting it comes back here, so the stack stays one resume deep.
    do {
        state.handedOver = false;
        state.current.resume();
    } while (state.handedOver);
    state.running = false;
    // Copied out first, because Finish destroys the promise that holds it.
    const std::exception_ptr error = state.outer.promise().error;
    if (state.finished || state.stopRequested || error)
        Finish(state);
    if (error)
        std::rethrow_exception(error);
}

void RoutineScheduler::Finish(RoutineState& state) {
    // Tests the frame and not the finished flag, which the final awaiter may already have set; a
    // second call therefore cannot lower the count twice.
    if (state.outer) {
        state.outer.destroy();
        state.outer = {};
        --state.owner->routineCount_;
    }
    state.finished = true;
}

}  // namespace engine
