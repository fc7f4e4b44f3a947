#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Clock.h"

namespace engine {

class Component;
struct RoutineState;

// A timed sequence written as a C++20 coroutine:
//
//     Routine Component::Flash() {
//         Show();
//         co_await Wait(0.1);
//         Hide();
//     }
//
// Start it with Component::StartRoutine. A routine may co_await another Routine, which then runs
// inside it; the outer one resumes the moment the inner one ends. Control passes between an outer
// and an inner routine through the scheduler's loop rather than by returning the next coroutine
// from await_suspend: compilers that turn that transfer into a tail call produce code some
// WebAssembly engines cannot run.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(CoroutineHandle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;         ///< shared by the outer routine and all inner ones
        std::coroutine_handle<> continuation;  ///< the routine waiting for this one, if inner
        std::exception_ptr error;

        Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            coroutine_ = std::exchange(other.coroutine_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    // Awaiting a routine from another routine runs it as a part of the awaiting one.
    bool await_ready() const noexcept { return !coroutine_ || coroutine_.done(); }
    void await_suspend(CoroutineHandle outer) noexcept;
    void await_resume() const;

private:
    friend class RoutineScheduler;
    explicit Routine(CoroutineHandle coroutine) : coroutine_(coroutine) {}
    CoroutineHandle Take() { return std::exchange(coroutine_, {}); }
    void Release() {
        if (coroutine_)
            coroutine_.destroy();
        coroutine_ = {};
    }

    CoroutineHandle coroutine_;
};

// What a suspended routine waits for. Every wait lasts at least until the next frame.
struct WaitCondition {
    enum class Kind : std::uint8_t { NextFrame, GameTime, RealTime, Until, Poll };
    Kind kind = Kind::NextFrame;
    std::uint64_t sinceFrame = 0;  ///< the frame the wait began on
    Micros until = 0;              ///< GameTime, RealTime, Poll: the time to reach (relative until suspended)
    Micros period = 0;             ///< Poll: the time between two tests
    std::function<bool()> predicate;
};

// The bookkeeping of one started routine, shared by the scheduler and the routine's handles.
struct RoutineState {
    Routine::CoroutineHandle outer;   ///< owns the whole coroutine chain
    std::coroutine_handle<> current;  ///< the innermost suspended routine, resumed next
    bool handedOver = false;          ///< `current` changed without a wait: resume it at once
    Component* owner = nullptr;
    const Clock* clock = nullptr;
    WaitCondition wait;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
};

// Observes a started routine. Empty once the routine has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool running() const {
        auto state = state_.lock();
        return state && !state->finished && !state->stopRequested;
    }
    explicit operator bool() const { return running(); }
    // Stops the routine; one that is running right now stops at its next wait.
    void Stop();

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {

// Base of every awaitable a routine can wait on: records the wait in the routine's state.
struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) noexcept;
    void await_resume() const noexcept {}
};

struct PollAwaiter : WaitAwaiter {
    bool await_ready() const { return condition.predicate(); }
};

}  // namespace detail

// Resumes on the first frame whose game time is at or after now + seconds.
detail::WaitAwaiter Wait(double seconds);
// The same in real (unscaled) time.
detail::WaitAwaiter WaitReal(double seconds);
// Resumes on the next frame.
detail::WaitAwaiter NextFrame();
// Tests the condition every frame from the next one on; resumes on the first frame it holds.
detail::WaitAwaiter Until(std::function<bool()> condition);
// Tests the condition now and then every `period` seconds of game time; goes on as soon as it holds.
detail::PollAwaiter Poll(std::function<bool()> condition, double period = 0.1);

}  // namespace engine
