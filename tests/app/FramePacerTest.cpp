#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/FramePacer.h"

namespace app {
namespace {

// Microsecond ticks; a sleep runs 0.6 ms long, as a busy system's scheduler does.
class FakeTime {
public:
    FramePacer::Clock Clock() {
        return {.now = [this] { return now; },
                .ticksPerSecond = 1'000'000,
                .sleep = [this](std::uint32_t ms) { now += ms * 1000ull + 600; },
                .yield = [this] { now += 50; }};
    }
    std::uint64_t now = 1'000'000;
};

TEST(FramePacer, FramesStartOnAFixedScheduleWhateverTheirWorkAndTheSleepsOvershoot) {
    FakeTime time;
    FramePacer pacer(time.Clock());
    std::vector<std::uint64_t> starts;
    for (int frame = 0; frame < 121; ++frame) {
        starts.push_back(time.now);
        time.now += frame % 3 == 0 ? 9000 : 4000;  // the frame's own work, under a period
        pacer.WaitForNextFrame(60);
    }
    // The first frame starts the schedule; 119 periods of 1/60 s follow, within a yield or two.
    EXPECT_NEAR(static_cast<double>(starts.back() - starts[1]), 119.0 * 1'000'000.0 / 60.0, 150.0);
    for (std::size_t i = 2; i < starts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(static_cast<double>(starts[i] - starts[i - 1]), 16'666.0, 700.0);
    }
}

TEST(FramePacer, ALongFrameStartsANewScheduleRatherThanABurst) {
    FakeTime time;
    FramePacer pacer(time.Clock());
    pacer.WaitForNextFrame(60);
    time.now += 100'000;  // a stall of six periods
    pacer.WaitForNextFrame(60);
    const std::uint64_t after = time.now;
    time.now += 1000;
    pacer.WaitForNextFrame(60);
    EXPECT_GE(time.now - after, 16'000u) << "the next frame waits a whole period again";
}

TEST(FramePacer, NoTargetRateWaitsForNothing) {
    FakeTime time;
    FramePacer pacer(time.Clock());
    const std::uint64_t before = time.now;
    for (int i = 0; i < 10; ++i)
        pacer.WaitForNextFrame(0);
    EXPECT_EQ(time.now, before);
}

}  // namespace
}  // namespace app
