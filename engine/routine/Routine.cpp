/*
 * Connects coroutine routines to their scheduler and builds the waits they can await. Nothing here
 * resumes a coroutine: the suspension hooks only write to the RoutineState shared by a whole
 * chain, and the scheduler acts on it once control is back in its loop. There, handedOver means
 * that current is to be resumed at once, while a recorded wait leaves it for a later frame.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Clock.h"

namespace engine {

// An inner routine that ends makes its awaiting routine current again; the outermost one has no
// continuation, so its end finishes the whole chain.
void Routine::FinalAwaiter::await_suspend(CoroutineHandle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        promise.state->current = promise.continuation;
        promise.state->handedOver = true;
        return;
    }
    promise.state->finished = true;
}

void Routine::await_suspend(CoroutineHandle outer) noexcept {
    promise_type& inner = coroutine_.promise();
    // Sharing the outer routine's state lets a wait made at any depth land where the scheduler
    // looks for it.
    inner.state = outer.promise().state;
    inner.continuation = outer;
    inner.state->current = coroutine_;
    inner.state->handedOver = true;
}

// Runs in the awaiting routine, so an exception that escaped the inner one surfaces at its
// co_await and can be caught there.
void Routine::await_resume() const {
    if (coroutine_ && coroutine_.promise().error)
        std::rethrow_exception(coroutine_.promise().error);
}

void RoutineHandle::Stop() {
    if (auto state = state_.lock()) {
        if (state->finished)
            return;
        // Only a request: the scheduler destroys the frame later, since this may be called from
        // inside the routine itself.
        state->stopRequested = true;
    }
}

namespace detail {

void WaitAwaiter::await_suspend(Routine::CoroutineHandle routine) noexcept {
    RoutineState& state = *routine.promise().state;
    const Clock& clock = *state.clock;
    state.wait = std::move(condition);
    state.wait.sinceFrame = clock.frameCount();
    switch (state.wait.kind) {
        case WaitCondition::Kind::GameTime:
        case WaitCondition::Kind::Poll:
            // Turns the relative time into an absolute one: a wait of 500 begun at clock time 2000
            // ends at 2500.
            state.wait.until += clock.timeMicros();
            break;
        case WaitCondition::Kind::RealTime:
            state.wait.until += clock.realTimeMicros();
            break;
        case WaitCondition::Kind::NextFrame:
        case WaitCondition::Kind::Until:
            break;
    }
}

}  // namespace detail

detail::WaitAwaiter Wait(double seconds) {
    return {{WaitCondition::Kind::GameTime, 0, ToMicros(seconds), 0, {}}};
}

detail::WaitAwaiter WaitReal(double seconds) {
    return {{WaitCondition::Kind::RealTime, 0, ToMicros(seconds), 0, {}}};
}

detail::WaitAwaiter NextFrame() {
    return {{WaitCondition::Kind::NextFrame, 0, 0, 0, {}}};
}

detail::WaitAwaiter Until(std::function<bool()> condition) {
    return {{WaitCondition::Kind::Until, 0, 0, 0, std::move(condition)}};
}

detail::PollAwaiter Poll(std::function<bool()> condition, double period) {
    const Micros step = ToMicros(period);
    // The awaiter's await_ready makes the first test without suspending, so the first deadline
    // already lies one period ahead.
    return {{{WaitCondition::Kind::Poll, 0, step, step, std::move(condition)}}};
}

}  // namespace engine
