/*
 * Plays game time ahead in coarse steps after an ordinary frame and checks what that costs and
 * what it leaves alone. A request waits in the scene until the running frame is over, then ticks
 * components without drawing until its game time, its own condition or its wall time ends it. A
 * ticking component and a draw counter tell watched frames from unwatched ones, and each result is
 * collected by a callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

// Counts the ticks it gets and whether anyone was watching each.
class TickCounter : public Component {
public:
    void Tick() override {
        ++ticks;
        unwatched += scene().fastForwarding() ? 1 : 0;
        lastDelta = clock().deltaTime();
    }
    int ticks = 0;
    int unwatched = 0;
    double lastDelta = 0.0;
};

struct FastForwardRun : ::testing::Test {
    Engine engine;
    HeadlessRunner runner{engine};
    TickCounter& counter = engine.scene().CreateGameObject("Counter").AddComponent<TickCounter>();
    int draws = 0;
    std::vector<FastForwardResult> results;

    FastForwardRun() {
        engine.render = [this] { ++draws; };
    }

    // Step and longest are game time in microseconds, the wall limit is real seconds. Without a
    // condition only the two times can end the run.
    void Request(Micros step, Micros longest, double wallSeconds, std::function<bool()> done = {}) {
        engine.scene().RequestFastForward({step, longest, wallSeconds, std::move(done)},
                                          [this](const FastForwardResult& result) {
                                              // The result is delivered while the scene still
                                              // counts as fast-forwarding; the flag falls only
                                              // afterwards.
                                              EXPECT_TRUE(engine.scene().fastForwarding());
                                              results.push_back(result);
                                          });
    }
};

TEST_F(FastForwardRun, PlaysItsTimeAtItsStepAfterTheFrameWithNothingDrawn) {
    runner.RunFrames(1);
    Request(100'000, 10'050'000, 60.0);
    runner.RunFrames(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].ran, 10'050'000);
    EXPECT_FALSE(results[0].done);
    EXPECT_FALSE(results[0].outOfTime);
    EXPECT_EQ(counter.ticks, 2 + 101) << "100 whole steps and the 0.05 s left over";
    EXPECT_EQ(counter.unwatched, 101);
    EXPECT_EQ(draws, 2) << "only the two frames of the player";
    // Two ordinary frames and the 10.05 s played ahead, all on the same game clock.
    EXPECT_NEAR(engine.clock().time(), 2.0 / 60.0 + 10.05, 1e-6);
    EXPECT_FALSE(engine.scene().fastForwarding());

    runner.RunFrames(1);
    EXPECT_EQ(counter.unwatched, 101) << "a request runs once";
    EXPECT_NEAR(counter.lastDelta, 1.0 / 60.0, 1e-4);
}

TEST_F(FastForwardRun, EndsWhenItsWorkIsDoneOrItsWallTimeIsSpent) {
    Request(50'000, 3'600'000'000, 60.0, [this] { return counter.unwatched == 20; });
    runner.RunFrames(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].done);
    // The condition is looked at after each step, so the run stops right at the twentieth: 20 *
    // 0.05 s = 1 s.
    EXPECT_EQ(results[0].ran, 1'000'000);

    // An hour at a fine step cannot be played in a thousandth of a second.
    Request(1'000, 3'600'000'000, 0.001);
    runner.RunFrames(1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[1].outOfTime);
    // Even a tiny wall limit lets at least one step through, so some progress is made.
    EXPECT_GT(results[1].ran, 0);
    EXPECT_LT(results[1].ran, 3'600'000'000);
}

TEST_F(FastForwardRun, KeepsTheStoreUncommittedWhileAnActionIsOpen) {
    const std::unique_ptr<Prefs> prefs = Prefs::InMemory();
    engine.scene().SetPrefs(prefs.get());
    runner.RunFrames(2);
    prefs->BeginAction();
    prefs->SetInt("units", 1);
    const std::uint64_t commits = prefs->commitCount();
    Request(100'000, 30'000'000, 60.0);
    runner.RunFrames(1);
    // 300 steps and one ordinary frame pass here while the write stays pending until the action
    // ends.
    EXPECT_EQ(prefs->commitCount(), commits) << "thirty seconds played ahead, no commit inside the action";
    prefs->EndAction();
    EXPECT_EQ(prefs->commitCount(), commits + 1);
    // The store is a local and goes before the fixture's engine, so the scene must let go of it
    // first.
    engine.scene().SetPrefs(nullptr);
}

}  // namespace
}  // namespace engine
