/*
 * Checks how a sequence places child tweens, callbacks and intervals on one time line, and how
 * that line eases, loops, stops and completes. Most tests push the TweenManager forward by hand in
 * 0.05 s steps, so an expected moment turns directly into a frame number. Children report by
 * writing a captured float or by appending to a shared log whose entries carry the frame, which
 * lets one comparison check both order and timing. The test on destroyed targets steps whole
 * engine frames instead, because removing objects belongs to the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

class TweenSequenceTest : public ::testing::Test {
protected:
    // The counter goes up before the Update, so a callback run by the first step logs 1. With 0.05
    // s steps frame n stands for n * 0.05 s: something due at 0.2 s logs 4.
    void Frames(int count, double deltaTime) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            tweens.Update(deltaTime, deltaTime);
        }
    }
    // Getter and setter hold a reference, so `value` must outlive the tween. No start value is
    // passed: a second tween on the same float picks up where the first one left it.
    TweenHandle Linear(float& value, float to, double duration) {
        return tweens
            .Property<float>([&value] { return value; }, [&value](const float& v) { value = v; }, to,
                             duration)
            .SetEase(Ease::Linear);
    }
    // `frame` is read when the callback runs, not when Note is called. The text is captured by
    // copy, since the parameter is gone by then.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(std::to_string(frame) + " " + what); };
    }
    // A tween of nothing that notes when it starts and ends.
    TweenHandle Child(const std::string& name, double duration) {
        return tweens.To(0.0f, 1.0f, duration, [](const float&) {})
            .OnStart(Note("start " + name))
            .OnComplete(Note("end " + name));
    }

    Engine engine;
    // Initialised from `engine`, and `tweens` from this, so the three must stay declared in this
    // order.
    Scene& scene = engine.scene();
    TweenManager& tweens = scene.tweens();
    int frame = 0;
    std::vector<std::string> log;
};

TEST_F(TweenSequenceTest, TheTimeLinePlacesAppendedJoinedAndInsertedPieces) {
    SequenceHandle inner = tweens.CreateSequence();
    inner.Append(Child("E", 0.1));
    // A fills 0 to 0.2 with B beside it, the interval runs to 0.3, C ends at 0.5 and the nested
    // sequence at 0.6, which is frame 12. The inserted pieces lie inside that span and do not move
    // the point where the next Append goes.
    tweens.CreateSequence()
        .Append(Child("A", 0.2))
        .Join(Child("B", 0.1))
        .AppendInterval(0.1)
        .AppendCallback(Note("callback at 0.3"))
        .Append(Child("C", 0.2))
        .Insert(0.05, Child("D", 0.05))
        .InsertCallback(0.25, Note("callback at 0.25"))
        .Append(inner)
        .OnComplete(Note("sequence"));
    // Two frames more than the 0.6 s need, so a callback that ran twice would show up in the log.
    Frames(14, 0.05);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 start A",
                       "1 start B",
                       "1 start D",  // A and B at 0, D inserted at 0.05
                       "2 end B",
                       "2 end D",  // both at 0.1: the one that started first first
                       "4 end A",  // 0.2, then the interval to 0.3
                       "5 callback at 0.25",
                       "6 callback at 0.3",
                       "6 start C",  // added in that order at 0.3
                       "10 end C",
                       "10 start E",  // the nested sequence follows C
                       "12 end E",
                       "12 sequence",
                   }));
}

// The upgrade look: squash, grow, then sweep a radius, with in-out-expo over the whole 1.7 s.
TEST_F(TweenSequenceTest, AWholeTimeLineEaseHitsTheEasedTimes) {
    float scale = 1.0f;
    float radius = 0.0f;
    bool done = false;
    tweens.CreateSequence()
        .Append(Linear(scale, 0.8f, 0.2))
        .Append(Linear(scale, 1.3f, 0.5))
        .Append(Linear(radius, 4.0f, 1.0))
        .SetEase(Ease::InOutExpo)
        .OnComplete([&] { done = true; });
    // The children placed at the eased time tau.
    const auto scaleAt = [](double tau) {
        // Two straight legs, then a hold: tau 0.45 is half way through the second leg and gives
        // 0.8 + 0.25 = 1.05.
        if (tau < 0.2)
            return 1.0 - 0.2 * tau / 0.2;
        if (tau < 0.7)
            return 0.8 + 0.5 * (tau - 0.2) / 0.5;
        return 1.3;
    };
    const auto radiusAt = [](double tau) { return tau < 0.7 ? 0.0 : 4.0 * (tau - 0.7); };
    struct Sample {
        int frame;  ///< of 0.05 s
        const char* what;
    };
    // Unbent, frame 6 would read a scale of 0.84; eased it has barely moved.
    for (const Sample& sample : {Sample{6, "early: barely moved"}, Sample{17, "the midpoint"},
                                 Sample{24, "late: the sweep nearly done"}, Sample{34, "the end"}}) {
        // Frames takes a count, so the difference moves on from the previous sample: 6 steps, then
        // 11, 7 and 10.
        Frames(sample.frame - frame, 0.05);
        const double t = sample.frame * 0.05;
        // The ease works on 0 to 1, so time is divided by the whole length and scaled back to
        // seconds. Frame 17 is 0.85 s, exactly half, which the ease leaves at half: scale 1.3 and
        // radius 4 * 0.15 = 0.6.
        const double tau = Evaluate(Ease::InOutExpo, static_cast<float>(t / 1.7)) * 1.7;
        EXPECT_NEAR(scale, scaleAt(tau), 1e-4) << sample.what;
        EXPECT_NEAR(radius, radiusAt(tau), 1e-4) << sample.what;
    }
    EXPECT_EQ(scale, 1.3f);
    EXPECT_EQ(radius, 4.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenSequenceTest, LoopsReplayTheWholeTimeLine) {
    float a = 0.0f;
    float b = 0.0f;
    int aEnded = 0;
    int called = 0;
    int ended = 0;
    // One loop is 0.2 s, four frames, with the callback at its middle; three loops end on frame
    // 12.
    SequenceHandle restart = tweens.CreateSequence()
                                 .Append(Linear(a, 1.0f, 0.1).OnComplete([&] { ++aEnded; }))
                                 .AppendCallback([&] { ++called; })
                                 .Append(Linear(b, 1.0f, 0.1))
                                 .SetLoops(3, LoopType::Restart)
                                 .OnComplete([&] { ++ended; });
    Frames(5, 0.05);  // 0.05 into the second loop
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 0.0f) << "rewound with the time line";
    Frames(7, 0.05);
    EXPECT_EQ(aEnded, 3);
    EXPECT_EQ(called, 3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(restart);

    a = b = 0.0f;
    aEnded = called = 0;
    tweens.CreateSequence()
        .Append(Linear(a, 1.0f, 0.1).OnComplete([&] { ++aEnded; }))
        .AppendCallback([&] { ++called; })
        .Append(Linear(b, 1.0f, 0.1))
        .SetLoops(2, LoopType::Yoyo);
    // 0.2 s forward and 0.1 s back: b has been rewound completely, while a is just about to be.
    Frames(6, 0.05);  // half way back
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    Frames(2, 0.05);
    EXPECT_EQ(a, 0.0f) << "a yoyo of two ends where it began";
    EXPECT_EQ(aEnded, 1) << "nothing runs on the way back";
    EXPECT_EQ(called, 1);
}

TEST_F(TweenSequenceTest, StoppingAChildStopsItsSequenceAndCompletingPlaysEverythingInOrder) {
    float a = 0.0f;
    float b = 0.0f;
    TweenHandle first = Linear(a, 1.0f, 0.2);
    SequenceHandle stopped =
        tweens.CreateSequence().Append(first).AppendCallback(Note("cb")).Append(Linear(b, 1.0f, 0.2));
    Frames(2, 0.05);
    // The child is at 0.1 of its 0.2 s, so a stays at 0.5. Stopping it through its own handle
    // takes the callback and the second tween down too.
    first.Kill();
    EXPECT_FALSE(stopped);
    Frames(10, 0.05);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_TRUE(log.empty());

    a = b = 0.0f;
    // Restarts the numbering. The log is still empty, because the stopped sequence did not reach
    // its callback.
    frame = 0;
    SequenceHandle completed = tweens.CreateSequence()
                                   .Append(Linear(a, 1.0f, 0.2).OnComplete(Note("a")))
                                   .AppendCallback(Note("cb"))
                                   .Append(Linear(b, 1.0f, 0.2).OnComplete(Note("b")))
                                   .InsertCallback(0.1, Note("inserted at 0.1"))
                                   .OnComplete(Note("sequence"));
    Frames(1, 0.05);
    // Runs the remaining 0.35 s at once in time-line order: the insert at 0.1, then a's end and
    // the callback at 0.2, b at 0.4. No further Update happens, so they share frame 1.
    completed.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"1 inserted at 0.1", "1 a", "1 cb", "1 b", "1 sequence"}));
}

TEST_F(TweenSequenceTest, DestroyedTargetsDropOutSilently) {
    GameObject& first = scene.CreateGameObject("first");
    GameObject& second = scene.CreateGameObject("second");
    GameObject& holder = scene.CreateGameObject("holder");
    int firstEnded = 0;
    int ended = 0;
    tweens.CreateSequence()
        .Append(tweens.MoveLocal(first.transform(), Vec3(1, 0, 0), 0.2).OnComplete([&] { ++firstEnded; }))
        .Append(tweens.MoveLocal(second.transform(), Vec3(1, 0, 0), 0.2))
        .OnComplete([&] { ++ended; });
    float held = 0.0f;
    int heldCalls = 0;
    // Here the sequence itself is tied to an object and its child has no target. Destroying the
    // holder drops the whole sequence, without even its OnKill.
    tweens.CreateSequence(&holder)
        .Append(
            tweens.To(0.0f, 1.0f, 0.4, [&](const float& v) { held = v; }).OnComplete([&] { ++heldCalls; }))
        .OnComplete([&] { ++heldCalls; })
        .OnKill([&] { ++heldCalls; });
    EXPECT_EQ(tweens.Kill(first), 0) << "a child is not stopped apart from its sequence";

    HeadlessRunner runner(engine);
    runner.RunFrames(6);
    // Read before Destroy, as the object is not to be used afterwards. The later check that it is
    // above zero proves the move was under way when its target went.
    const float firstAt = first.transform().localPosition().x;
    const float heldAt = held;
    scene.Destroy(first);
    scene.Destroy(holder);
    runner.RunFrames(30);
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(ended, 1) << "the rest of the sequence plays on";
    EXPECT_EQ(second.transform().localPosition().x, 1.0f);
    EXPECT_EQ(held, heldAt);
    EXPECT_EQ(heldCalls, 0);
    EXPECT_GT(firstAt, 0.0f);
    EXPECT_EQ(tweens.playingCount(), 0u);
}

}  // namespace
}  // namespace engine
