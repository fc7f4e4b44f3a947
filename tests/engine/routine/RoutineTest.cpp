/*
 * Starts coroutine routines on a component, steps the engine frame by frame without a window, and
 * checks on which frame each routine resumes and what it has logged. StartRoutine runs the body up
 * to its first wait before it returns; later steps run inside RunFrames. The routines report
 * through pointers to the test's locals, which must outlive them. A routine ends by finishing, by
 * being stopped through its handle, or when its owner is disabled or destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

// A component that runs whatever routine a test hands it.
class Host : public Component {};

// Routines take what they use as parameters: a coroutine's parameters live in its frame.
Routine WaitThenNote(detail::WaitAwaiter wait, const Clock* clock, std::uint64_t* resumedOn) {
    // The frame count is read after the wait, so it records the frame that resumed the routine and
    // not the one that started it.
    co_await std::move(wait);
    *resumedOn = clock->frameCount();
}

Routine PollThenNote(const bool* flag, const Clock* clock, std::uint64_t* resumedOn) {
    // The lambda copies the pointer, not the value, so each test sees what the flag holds at that
    // moment.
    co_await Poll([flag] { return *flag; }, 0.1);
    *resumedOn = clock->frameCount();
}

// Logs before it waits: with count 3 the first entry comes at the start, the others on frames 1
// and 2, and the routine finishes when it resumes on frame 3.
Routine Steps(std::vector<std::string>* log, const char* label, int count) {
    for (int i = 0; i < count; ++i) {
        log->push_back(std::string(label) + std::to_string(i));
        co_await NextFrame();
    }
}

class RoutineTest : public ::testing::Test {
protected:
    Host& NewHost() { return scene.CreateGameObject("host").AddComponent<Host>(); }
    const Clock* clock() const { return &engine.clock(); }

    Engine engine;
    Scene& scene = engine.scene();
    HeadlessRunner runner{engine, 1.0 / 60.0};
    std::uint64_t resumedOn = 0;
};

// Six steps of 1/60 s add up to 0.1 s, and rounding in that sum must not push the end to frame 7.
TEST_F(RoutineTest, TenthOfASecondWaitEndsOnFrameSixAtSixtyFramesASecond) {
    NewHost().StartRoutine(WaitThenNote(Wait(0.1), clock(), &resumedOn));
    runner.RunFrames(10);
    EXPECT_EQ(resumedOn, 6u);
}

TEST_F(RoutineTest, EachKindOfWaitResumesOnItsFrame) {
    struct Case {
        const char* name;
        std::function<detail::WaitAwaiter(const Clock*)> wait;
        double timeScale;
        std::uint64_t frame;
    };
    // Expected frames follow from 60 steps a second: at half time scale 1 s takes 120 frames, and
    // 0.5 s of real time takes 30 even though scaled time stands still. A wait of zero still costs
    // one frame.
    const std::vector<Case> cases = {
        {"next frame", [](const Clock*) { return NextFrame(); }, 1.0, 1},
        {"zero wait", [](const Clock*) { return Wait(0); }, 1.0, 1},
        {"two seconds", [](const Clock*) { return Wait(2.0); }, 1.0, 120},
        {"half time scale", [](const Clock*) { return Wait(1.0); }, 0.5, 120},
        {"real time while paused", [](const Clock*) { return WaitReal(0.5); }, 0.0, 30},
        {"until", [](const Clock* c) { return Until([c] { return c->frameCount() >= 7; }); }, 1.0, 7},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine, so its frame count starts at zero and its time scale
        // affects no other case.
        Engine local;
        local.clock().SetTimeScale(c.timeScale);
        std::uint64_t at = 0;
        local.scene().CreateGameObject().AddComponent<Host>().StartRoutine(
            WaitThenNote(c.wait(&local.clock()), &local.clock(), &at));
        // 200 frames go well past the longest wait of 120. A routine that never resumed would
        // leave the count at 0.
        HeadlessRunner(local).RunFrames(200);
        EXPECT_EQ(at, c.frame) << c.name;
    }
}

TEST_F(RoutineTest, PollTestsAtOnceThenEveryPeriod) {
    bool flag = true;
    NewHost().StartRoutine(PollThenNote(&flag, clock(), &resumedOn));
    EXPECT_EQ(resumedOn, 0u);  // went on at once, before any frame
    resumedOn = 99;

    flag = false;
    NewHost().StartRoutine(PollThenNote(&flag, clock(), &resumedOn));
    // The polls on frames 6 and 12 find the flag false. It turns true after frame 14, which goes
    // unnoticed until the next poll on frame 18.
    runner.RunFrames(14);
    flag = true;  // tests happen at 0.1 s steps: frames 6, 12, 18
    runner.RunFrames(10);
    EXPECT_EQ(resumedOn, 18u);
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    std::vector<std::string> log;
    NewHost().StartRoutine(Steps(&log, "s", 3));
    EXPECT_EQ(log, (std::vector<std::string>{"s0"}));
    runner.RunFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"s0", "s1", "s2"}));
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    std::vector<std::string> log;
    Host& disabled = NewHost();
    Host& destroyed = NewHost();
    disabled.StartRoutine(Steps(&log, "a", 10));
    destroyed.StartRoutine(Steps(&log, "b", 10));
    runner.RunFrames(1);
    // Both routines have logged two entries by now. Neither may log a third, whether its owner is
    // switched off or destroyed.
    disabled.gameObject().SetActive(false);
    scene.Destroy(destroyed.gameObject());
    runner.RunFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1"}));
    EXPECT_EQ(scene.routines().runningCount(), 0u);

    // Back on, the component starts afresh: old routines do not come back.
    disabled.gameObject().SetActive(true);
    runner.RunFrames(2);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(RoutineTest, HandleStopsOneRoutineOnly) {
    std::vector<std::string> log;
    Host& host = NewHost();
    RoutineHandle first = host.StartRoutine(Steps(&log, "a", 10));
    host.StartRoutine(Steps(&log, "b", 3));
    EXPECT_TRUE(first.running());
    // The first routine has already logged a0 at its start, so stopping it only prevents a1. The
    // other routine on the same host runs to its end.
    host.StopRoutine(first);
    EXPECT_FALSE(first.running());
    runner.RunFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "b1", "b2"}));
}

TEST_F(RoutineTest, InactiveOwnerNeverRunsARoutine) {
    std::vector<std::string> log;
    Host& host = NewHost();
    host.SetEnabled(false);
    // With a disabled owner not even the first step runs, and the handle returned reports that
    // nothing is running.
    EXPECT_FALSE(host.StartRoutine(Steps(&log, "a", 3)).running());
    runner.RunFrames(3);
    EXPECT_TRUE(log.empty());
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner start");
    co_await Wait(0.1);
    log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log, const Clock* clock) {
    log->push_back("outer start");
    // Awaiting a routine starts it at once and suspends this one until it finishes. The inner wait
    // ends on frame 6, and the line after it logs that same frame.
    co_await Inner(log);
    log->push_back("outer end at " + std::to_string(clock->frameCount()));
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideAndTheOuterGoesOnTheSameFrame) {
    std::vector<std::string> log;
    NewHost().StartRoutine(Outer(&log, clock()));
    runner.RunFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end at 6"}));
}

// Never waits, so it finishes in the step that starts it.
Routine Count(int* count) {
    ++*count;
    co_return;
}

Routine ManyInnerRoutines(int rounds, int* count) {
    for (int i = 0; i < rounds; ++i)
        co_await Count(count);
}

// Each hand-over between an outer and an inner routine goes back through the scheduler: a stack
// that grew with every one of them would overflow long before the end.
TEST_F(RoutineTest, InnerRoutinesThatNeverWaitAllRunOnTheirFrameWithoutDeepeningTheStack) {
    int count = 0;
    NewHost().StartRoutine(ManyInnerRoutines(200'000, &count));
    // No frame has been run: all rounds must be complete by the time StartRoutine returns.
    EXPECT_EQ(count, 200'000);
}

Routine SelfStopping(Host* host, RoutineHandle* self, int* after) {
    // This wait is needed: the handle behind self is assigned only after StartRoutine returns, so
    // it is not yet usable in the first step.
    co_await NextFrame();
    host->StopRoutine(*self);
    ++*after;  // a stopped routine still finishes the step it is in
    co_await NextFrame();
    ++*after;
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    Host& host = NewHost();
    int after = 0;
    RoutineHandle self;
    self = host.StartRoutine(SelfStopping(&host, &self, &after));
    runner.RunFrames(5);
    EXPECT_EQ(after, 1);
}

Routine Throws() {
    // Waiting first moves the throw out of StartRoutine and into a frame, where RunFrames has to
    // pass it on to its caller.
    co_await NextFrame();
    throw std::runtime_error("broken step");
}

TEST_F(RoutineTest, ErrorInARoutineReachesTheFrame) {
    NewHost().StartRoutine(Throws());
    EXPECT_THROW(runner.RunFrames(2), std::runtime_error);
}

}  // namespace
}  // namespace engine
