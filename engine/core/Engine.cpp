/*
 * Drives the scene forward in time, one frame after another. Frame wraps Simulate with input,
 * drawing and end-of-frame work, while RunFastForward repeats Simulate in a loop of its own with
 * the same cleanup after each pass. Both advance the clock first, because the updates read their
 * deltas from it. HeadlessRunner sits on top and feeds Frame computed deltas instead of measured
 * ones.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Engine::Engine() = default;

void Engine::Frame(Micros realDelta) {
    clock_.Advance(realDelta);

    scene_.input().BeginFrame();
    scene_.eventSystem().Process(scene_.input(), scene_);
    Simulate();

    if (render)
        render();

    scene_.FlushDestroyed();
    if (Prefs* prefs = scene_.prefs())
        prefs->EndFrame(clock_.realTimeMicros());
    if (scene_.fastForwardRequest_)
        RunFastForward();
}

void Engine::Simulate() {
    scene_.RunFirstTicks();
    clock_.RunFixedSteps([this] {
        scene_.RunPhysicsTicks();
        scene_.physics().Step(clock_.fixedDeltaTime());
    });

    // Run again because a physics tick or body step may have brought components to life; their
    // first tick must come before their Tick.
    scene_.RunFirstTicks();
    scene_.RunTicks();
    scene_.routines().Update();
    scene_.animators().Update(clock_.deltaTime(), clock_.unscaledDeltaTime());
    scene_.tweens().Update(clock_.deltaTime(), clock_.unscaledDeltaTime());
    scene_.RunLateTicks();
}

void Engine::RunFastForward() {
    // Request and callback are moved out and the members emptied before anything runs, so a
    // request made during the run or by the callback survives and is served at the end of the next
    // Frame.
    const FastForwardRequest request = std::move(*scene_.fastForwardRequest_);
    const auto finished = std::move(scene_.fastForwardFinished_);
    scene_.fastForwardRequest_.reset();
    scene_.fastForwardFinished_ = nullptr;

    using Steady = std::chrono::steady_clock;
    const Steady::time_point start = Steady::now();
    const auto budget = std::chrono::duration<double>(request.wallSeconds);
    // A step of zero or less would never advance `ran`; one microsecond is the floor.
    const Micros step = std::max<Micros>(request.step, 1);
    FastForwardResult result;
    scene_.fastForwarding_ = true;
    while (result.ran < request.longest && !quitRequested_) {
        // The last step is cut to land exactly on `longest`: with a step of 16667 and a longest of
        // 50000 the frames take 16667, 16667 and 16666.
        const Micros delta = std::min(step, request.longest - result.ran);
        clock_.Advance(delta);
        Simulate();
        scene_.FlushDestroyed();
        if (Prefs* prefs = scene_.prefs())
            prefs->EndFrame(clock_.realTimeMicros());
        result.ran += delta;
        if (request.done && request.done()) {
            result.done = true;
            break;
        }
        // Checked after a frame, so even a tiny budget lets one frame through.
        if (Steady::now() - start >= budget) {
            result.outOfTime = result.ran < request.longest;
            break;
        }
    }
    result.wallSeconds = std::chrono::duration<double>(Steady::now() - start).count();
    if (finished)
        finished(result);
    scene_.fastForwarding_ = false;
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused)
        return;
    paused_ = paused;
    scene_.BroadcastPause(paused);
    CommitPrefs();
}

void Engine::Quit() {
    scene_.BroadcastQuit();
    // Committed after the broadcast so that preferences written by the quit hooks are included.
    CommitPrefs();
    quitRequested_ = true;
}

void Engine::CommitPrefs() {
    if (Prefs* prefs = scene_.prefs())
        prefs->Commit();
}

void HeadlessRunner::RunFrames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames && !engine_->quitRequested(); ++i) {
        // Real time of frame n is round(n * dt): no drift however long the run.
        const Micros before = ToMicros(static_cast<double>(frames_) * deltaTime_);
        ++frames_;
        const Micros after = ToMicros(static_cast<double>(frames_) * deltaTime_);
        // At 1/60 s the totals round to 16667, 33333 and 50000, giving deltas of 16667, 16666 and
        // 16667.
        engine_->Frame(after - before);
    }
}

void HeadlessRunner::RunFor(double seconds) {
    RunFrames(static_cast<std::uint64_t>(std::llround(seconds / deltaTime_)));
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    const auto limit = static_cast<std::uint64_t>(std::llround(maxSeconds / deltaTime_));
    for (std::uint64_t i = 0; i < limit; ++i) {
        // Asked before each frame, so a condition that already holds costs no frame.
        if (predicate())
            return true;
        if (engine_->quitRequested())
            return false;
        RunFrames(1);
    }
    return predicate();
}

}  // namespace engine
