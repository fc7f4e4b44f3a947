#pragma once

#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"

namespace engine {

// One run of the game: the clock, the scene and the frame that drives them. Both front ends, the
// window and headless, call Frame; the order inside a frame is behaviour and never changes:
//   clock, input, fixed steps (PhysicsTick, bodies, triggers), Tick, routines, animators,
//   tweens, LateTick, render, end of frame (deferred destroys, then the preference store's commit
//   policy: continuous state at most once a second). Pause and quit commit at once.
// A fast-forward a component asked for runs after the end of the frame, as frames of its own.
class Engine {
public:
    Engine();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scene& scene() { return scene_; }
    const Scene& scene() const { return scene_; }

    void Frame(Micros realDelta);

    // The application goes to the background (true) or comes back (false).
    void SetPaused(bool paused);
    // Tells every component the application quits and commits what is pending.
    void Quit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Called between the late tick and the end of the frame; the window draws there.
    std::function<void()> render;

private:
    // Everything of a frame but input and drawing: what a fast-forward runs.
    void Simulate();
    void RunFastForward();
    void CommitPrefs();

    Clock clock_;
    Scene scene_{clock_};
    bool paused_ = false;
    bool quitRequested_ = false;
};

// Drives an Engine with a fixed step and simulated real time: same content, seed and input give
// the same run every time.
class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine, double deltaTime = 1.0 / 60.0)
        : engine_(&engine), deltaTime_(deltaTime) {}

    void RunFrames(std::uint64_t frames);
    // Runs the frames needed for `seconds` of simulated real time (rounded to whole frames).
    void RunFor(double seconds);
    // Runs until the predicate holds or `maxSeconds` passed; true if it held.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);

    double deltaTime() const { return deltaTime_; }
    std::uint64_t framesRun() const { return frames_; }

private:
    Engine* engine_;
    double deltaTime_;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
