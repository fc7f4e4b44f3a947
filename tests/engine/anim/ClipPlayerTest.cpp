/*
 * Drives a clip player through a headless engine frame by frame and checks on which frame clips
 * end and who is told. One player with two clips is shared by the fixture, and both the per-play
 * callbacks and the completion event append to one log, so the log's order shows which ran first.
 * At 60 frames a second the 0.4 s clip takes 24 frames and the 0.3 s clip 18, which is where the
 * expected frame numbers come from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

class Cover : public Component {};

class ClipPlayerTest : public ::testing::Test {
protected:
    // The body runs after all members are initialised, so the handler may use the log although it
    // is declared last.
    ClipPlayerTest() {
        player.onClipComplete.Subscribe([this](ClipPlayer&, const std::string& clip) {
            log.push_back("complete " + clip + " on " + std::to_string(engine.clock().frameCount()));
        });
    }

    Engine engine;
    HeadlessRunner runner{engine};
    ClipPlayer& player = engine.scene().CreateGameObject("cover").AddComponent<ClipPlayer>(
        std::vector<Clip>{{"in", 0.4f}, {"out", 0.3f}});
    std::vector<std::string> log;
};

TEST_F(ClipPlayerTest, PlaysAClipToItsEndAndCompletesOnce) {
    EXPECT_FLOAT_EQ(player.Play("in", [this] { log.push_back("callback"); }), 0.4f);
    runner.RunFrames(23);
    EXPECT_TRUE(player.isPlaying());
    // 23 steps of 1/60 s are 23 of the clip's 24 frames, so one more frame ends it.
    EXPECT_NEAR(player.normalizedTime(), 23.0 / 24.0, 1e-6);
    runner.RunFrames(30);
    // The play's own callback comes before the event, and the 29 frames run after the end add no
    // second entry.
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete in on 24"}));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.clipName(), "in");
    EXPECT_EQ(player.normalizedTime(), 1.0);
}

TEST_F(ClipPlayerTest, ADroppedClipNeverCompletes) {
    player.Play("in", [this] { log.push_back("in callback"); });
    runner.RunFrames(10);
    EXPECT_EQ(player.Play("missing"), 0.0f);
    EXPECT_EQ(player.clipName(), "in") << "an unknown clip changes nothing";
    player.Play("out");
    runner.RunFrames(18);
    // "out" replaced "in" on frame 10, so it ends on 10 + 18 = 28, and the callback given with
    // "in" is dropped with it.
    EXPECT_EQ(log, (std::vector<std::string>{"complete out on 28"}));

    log.clear();
    player.Play("in", [this] { log.push_back("in callback"); });
    player.Stop();
    runner.RunFrames(30);
    EXPECT_TRUE(log.empty());
}

TEST_F(ClipPlayerTest, AWaitOfTheClipsLengthEndsOnTheFrameTheClipEnds) {
    // The cover's sequence: play "in", wait its length, play "out". Routines run before the
    // animator phase, so the wait resumes first and "out" replaces "in" in that very frame.
    struct Sequence : Component {
        Routine Run(ClipPlayer* player, std::vector<std::string>* log, const Clock* clock) {
            // Started on frame 1, the wait of 24 frames resumes on frame 25.
            co_await Wait(player->Play("in", [log] { log->push_back("in done"); }));
            log->push_back("waited on " + std::to_string(clock->frameCount()));
            player->Play("out", [log, clock] {
                log->push_back("out done on " + std::to_string(clock->frameCount()));
            });
        }
    };
    auto& sequence = engine.scene().CreateGameObject().AddComponent<Sequence>();
    runner.RunFrames(1);
    sequence.StartRoutine(sequence.Run(&player, &log, &engine.clock()));
    runner.RunFrames(60);
    // Frame 25 already counts as the first of the 18 frames of "out", hence 42 and not 43.
    EXPECT_EQ(log, (std::vector<std::string>{"waited on 25", "out done on 42", "complete out on 42"}));
}

TEST_F(ClipPlayerTest, CompletionCanStartTheNextClip) {
    player.Play("in", [this] { player.Play("out", [this] { log.push_back("out done"); }); });
    runner.RunFrames(60);
    // The event still names "in" although its callback has already switched the player to "out",
    // which first advances on frame 25 and so ends on 24 + 18 = 42.
    EXPECT_EQ(log, (std::vector<std::string>{"complete in on 24", "out done", "complete out on 42"}));
}

TEST_F(ClipPlayerTest, UnscaledPlayerRunsWhileTheGameIsPaused) {
    engine.clock().SetTimeScale(0.0);
    player.Play("out");
    runner.RunFrames(30);
    EXPECT_TRUE(player.isPlaying());
    player.SetUpdateMode(AnimatorUpdateMode::Unscaled);
    runner.RunFrames(18);
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
}  // namespace engine
