/*
 * Advances a clock by fixed frames and checks game time, real time and fixed steps against exact
 * totals.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

TEST(Clock, HeadlessFramesAddUpWithoutDrift) {
    Engine engine;
    HeadlessRunner runner(engine, 1.0 / 60.0);
    runner.RunFor(120.0);
    EXPECT_EQ(engine.clock().frameCount(), 7200u);
    // 1/60 s is not a whole number of microseconds; rounding each frame to 16667 would end 2400
    // too high after 7200 frames.
    EXPECT_EQ(engine.clock().realTimeMicros(), 120'000'000);
    EXPECT_EQ(engine.clock().timeMicros(), 120'000'000);
}

TEST(Clock, TimeScaleScalesGameTimeButNotRealTime) {
    Engine engine;
    engine.clock().SetTimeScale(0.5);
    HeadlessRunner(engine, 0.01).RunFor(2.0);
    EXPECT_NEAR(engine.clock().time(), 1.0, 1e-6);
    EXPECT_NEAR(engine.clock().unscaledTime(), 2.0, 1e-6);

    engine.clock().SetTimeScale(0.0);
    HeadlessRunner(engine, 0.01).RunFor(1.0);
    EXPECT_NEAR(engine.clock().time(), 1.0, 1e-6);
}

TEST(Clock, FixedStepsFollowGameTime) {
    Engine engine;
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine.clock().Advance(ToMicros(1.0 / 60.0));
        // A frame is shorter than a step, so some frames run none.
        engine.clock().RunFixedSteps([&] { ++steps; });
    }
    EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
}

}  // namespace
}  // namespace engine
