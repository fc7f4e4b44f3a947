/*
 * Checks single tweens from creation to end: timing, values, callbacks, stopping, loops, spaces
 * and the handles that refer to them. Most tests create a tween, step the manager by 1/60 s frames
 * and compare values part way and at the end; single large steps are used where several tweens
 * have to end within one Update. Tests that depend on the engine clock or on destroyed objects run
 * through HeadlessRunner. Values on the way are compared with a tolerance, while end values are
 * mostly expected to be exact.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

using tween_test::Exactly;
using tween_test::Near;

// Makes the usual 0.1 s tween six frames long, with its middle after three.
constexpr double kFrame = 1.0 / 60.0;

// An empty component, used as a tween target that is not itself a GameObject.
class Probe : public Component {};

class TweenTest : public ::testing::Test {
protected:
    // Frames straight on the manager, as the engine would run them.
    void Frames(int count, double deltaTime = kFrame) {
        // Both arguments get the same step, so the time scale plays no part in tests that use
        // this.
        for (int i = 0; i < count; ++i)
            tweens.Update(deltaTime, deltaTime);
    }
    // A float tween from `from` to `to`, linear, writing into `value`.
    TweenHandle Linear(float& value, float to, double duration) {
        // Holds a reference to `value`, which must outlive the tween. The start is read through
        // the getter when the tween begins, not here.
        return tweens
            .Property<float>([&value] { return value; }, [&value](const float& v) { value = v; }, to,
                             duration)
            .SetEase(Ease::Linear);
    }

    Engine engine;
    Scene& scene = engine.scene();
    TweenManager& tweens = scene.tweens();
};

TEST_F(TweenTest, EveryValueKindPassesItsMiddleAndLandsExactlyOnItsEnd) {
    // The type of `from` picks the Property instance, so `to` has to be given as the same type.
    const auto check = [&](const char* kind, auto from, auto to, auto middle) {
        using T = decltype(from);
        T value = from;
        int completed = 0;
        tweens.Property<T>([&] { return value; }, [&](const T& v) { value = v; }, to, 0.1)
            .SetEase(Ease::Linear)
            .OnComplete([&] { ++completed; });
        Frames(3);
        EXPECT_TRUE(Near(value, middle)) << kind;
        // Five frames are about 0.083 s, short of the end, so completion must not have been
        // reported yet.
        Frames(2);
        EXPECT_EQ(completed, 0) << kind;
        Frames(1);  // six frames of 1/60 s reach 0.1 s
        EXPECT_TRUE(Exactly(value, to)) << kind;
        // Goes on past the end to show that the completion callback is not repeated.
        Frames(5);
        EXPECT_EQ(completed, 1) << kind;
    };
    check("float", 2.0f, 4.0f, 3.0f);
    check("Vec2", Vec2(0, 0), Vec2(2, -4), Vec2(1, -2));
    check("Vec3", Vec3(1, 1, 1), Vec3(3, 5, -1), Vec3(2, 3, 0));
    check("Color", Color{0, 0, 0, 1}, Color{1, 0.5f, 0, 0}, Color{0.5f, 0.25f, 0, 0.5f});
    check("Quat", kIdentityRotation, EulerDegrees({0, 90, 0}), EulerDegrees({0, 45, 0}));
}

TEST_F(TweenTest, TweensStartOnTheNextUpdateAndZeroDurationEndsOnIt) {
    float first = 0.0f;
    // -1 marks a slot nothing has written; both tweens write 1.
    std::vector<float> made = {-1.0f, -1.0f};  // by a callback during the walk, and after it
    // With no duration, the start, the write of 5 and the completion all happen in one Update.
    // Both callbacks create further tweens while the manager is still inside it.
    tweens.To(0.0f, 5.0f, 0.0, [&](const float& v) { first = v; })
        .OnStart([&] { tweens.To(0.0f, 1.0f, 0.0, [&](const float& v) { made[0] = v; }); })
        .OnComplete([&] { tweens.To(0.0f, 1.0f, 0.0, [&](const float& v) { made[1] = v; }); });
    EXPECT_EQ(first, 0.0f);
    Frames(1);
    EXPECT_EQ(first, 5.0f);
    EXPECT_EQ(made, (std::vector<float>{-1.0f, -1.0f})) << "made during an Update, they wait for the next";
    Frames(1);
    EXPECT_EQ(made, (std::vector<float>{1.0f, 1.0f}));
}

TEST_F(TweenTest, CompletionCallbacksRunInTheOrderTheTweensEndWithinAFrame) {
    std::vector<std::string> order;
    const auto make = [&](std::string name, double delay, double duration) {
        // `name` is captured by copy because it is a parameter that is gone when the callback
        // runs, while `order` outlives the Update below.
        tweens.To(0.0f, 1.0f, duration, [](const float&) {}).SetDelay(delay).OnComplete([&order, name] {
            order.push_back(name);
        });
    };
    make("a", 0.0, 0.09);
    make("b", 0.0, 0.06);
    make("c", 0.0, 0.06);  // ends with b: creation order
    // The delay counts towards the end time: 0.02 + 0.01 = 0.03 puts it first, although it was
    // created fourth.
    make("d", 0.02, 0.01);
    make("e", 0.0, 0.2);  // still running
    // One step passes four end times, 0.03, 0.06 twice and 0.09, so the order must come from when
    // the tweens ended, not from when they were made. e would need 0.2 s.
    tweens.Update(0.1, 0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"d", "b", "c", "a"}));
}

TEST_F(TweenTest, KillingTweensFromCallbacksIsSafe) {
    bool bCompleted = false;
    bool bKilled = false;
    float later = 0.0f;
    float first = 0.0f;
    // Declared ahead because the callbacks capture them by reference. b and self are assigned
    // after a's callback is written, but before the Update that runs it.
    TweenHandle a, b, laterHandle;
    TweenHandle self;
    a = tweens.To(0.0f, 1.0f, 0.05, [](const float&) {}).OnComplete([&] {
        b.Kill();  // b has reached its end in this frame too, but is stopped before its callback
        a.Kill();  // itself, already finishing: nothing
        // Completing through Kill moves self straight to its end: it is 0.1 s into 0.5 s, yet
        // `first` becomes 1.
        self.Kill(true);
    });
    b = tweens.To(0.0f, 1.0f, 0.08, [](const float&) {}).OnComplete([&] { bCompleted = true; }).OnKill([&] {
        bKilled = true;
    });
    // self is created before laterHandle and so has its turn first; its update callback stops the
    // other before that one writes anything.
    self = Linear(first, 1.0f, 0.5).OnUpdate([&] { laterHandle.Kill(); });
    laterHandle = Linear(later, 1.0f, 0.5);
    tweens.Update(0.1, 0.1);
    EXPECT_FALSE(bCompleted);
    EXPECT_TRUE(bKilled);
    EXPECT_EQ(later, 0.0f) << "stopped before its turn in the frame";
    EXPECT_EQ(first, 1.0f) << "completed from a callback";
    Frames(10);
    EXPECT_EQ(tweens.playingCount(), 0u);
}

TEST_F(TweenTest, StoppingEverythingFromACallbackIsSafe) {
    int completed = 0;
    // Ends at 0.02 and the other two at 0.05, all inside the single 0.1 s step, so the callback
    // drops tweens that have also reached their end.
    tweens.To(0.0f, 1.0f, 0.02, [](const float&) {}).OnComplete([&] {
        ++completed;
        tweens.KillAll();
    });
    tweens.To(0.0f, 1.0f, 0.05, [](const float&) {}).OnComplete([&] { ++completed; });
    tweens.To(0.0f, 1.0f, 0.05, [](const float&) {}).OnComplete([&] { ++completed; });
    tweens.Update(0.1, 0.1);
    EXPECT_EQ(completed, 1) << "the others were dropped before their turn";

    GameObject& object = scene.CreateGameObject("crate");
    float untouched = 0.0f;
    // The nested case: Kill(object) stops this tween, whose OnKill then drops everything while
    // that Kill is still at work. The second tween is gone by then, so Kill reports 1 and not 2.
    tweens.MoveLocal(object.transform(), Vec3(1), 1.0).OnKill([&] { tweens.KillAll(); });
    // The last argument ties a plain value tween to the object, so that Kill(object) would find it
    // too.
    tweens.To(
        0.0f, 1.0f, 1.0, [&](const float& v) { untouched = v; }, &object);
    EXPECT_EQ(tweens.Kill(object), 1);
    Frames(10);
    EXPECT_EQ(untouched, 0.0f);
    EXPECT_EQ(tweens.playingCount(), 0u);
}

TEST_F(TweenTest, AStoppedTweenCompletesOnlyWhenAsked) {
    struct Case {
        const char* name;
        // Gets the manager, the handle and the object, so each row can use the one its way of
        // stopping needs.
        std::function<void(TweenManager&, TweenHandle&, GameObject&)> stop;
        bool jumpsToEnd;
        bool stopsOthers;  ///< the tweens of other targets too
        int killCallbacks;
    };
    // Completing also runs OnKill, so a stopped tween reports one kill either way. The exception
    // is a plain KillAll, which drops tweens without calling back.
    const std::vector<Case> cases = {
        {"Kill(target)", [](TweenManager& m, TweenHandle&, GameObject& o) { m.Kill(o); }, false, false, 1},
        {"Kill(target, complete)", [](TweenManager& m, TweenHandle&, GameObject& o) { m.Kill(o, true); },
         true, false, 1},
        {"handle Kill", [](TweenManager&, TweenHandle& h, GameObject&) { h.Kill(); }, false, false, 1},
        {"handle Complete", [](TweenManager&, TweenHandle& h, GameObject&) { h.Complete(); }, true, false, 1},
        {"KillAll", [](TweenManager& m, TweenHandle&, GameObject&) { m.KillAll(); }, false, true, 0},
        {"KillAll(complete)", [](TweenManager& m, TweenHandle&, GameObject&) { m.KillAll(true); }, true, true,
         1},
    };
    for (const Case& c : cases) {
        GameObject& object = scene.CreateGameObject("mover");
        GameObject& bystander = scene.CreateGameObject("bystander");
        int completed = 0;
        int killed = 0;
        TweenHandle handle = tweens.MoveLocal(object.transform(), Vec3(10, 0, 0), 1.0)
                                 .SetEase(Ease::Linear)
                                 .OnComplete([&] { ++completed; })
                                 .OnKill([&] { ++killed; });
        tweens.MoveLocal(bystander.transform(), Vec3(10, 0, 0), 1.0);
        // 0.5 s of a linear 1 s move over 10 units, so the object stands at 5 when it is stopped.
        Frames(30);
        c.stop(tweens, handle, object);
        // Has to be checked before the next 60 frames, in which the bystander would finish by
        // itself.
        EXPECT_EQ(tweens.IsTweening(bystander), !c.stopsOthers) << c.name;
        const float stoppedAt = object.transform().localPosition().x;
        // Enough time for the move to have finished had it still been running; a tween that was
        // merely stopped must not have moved on.
        Frames(60);
        if (c.jumpsToEnd) {
            EXPECT_EQ(object.transform().localPosition().x, 10.0f) << c.name;
        } else {
            EXPECT_NEAR(stoppedAt, 5.0f, 1e-3f) << c.name;
            EXPECT_EQ(object.transform().localPosition().x, stoppedAt) << c.name << ": stays where it stood";
        }
        EXPECT_EQ(completed, c.jumpsToEnd ? 1 : 0) << c.name;
        EXPECT_EQ(killed, c.killCallbacks) << c.name;
        EXPECT_FALSE(handle) << c.name;
        EXPECT_FALSE(tweens.IsTweening(object)) << c.name;
        tweens.KillAll();
    }
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
    GameObject& object = scene.CreateGameObject("crate");
    Probe& probe = object.AddComponent<Probe>();
    int updates = 0;
    int calls = 0;
    float fill = 0.0f;
    TweenHandle move = tweens.MoveLocal(object.transform(), Vec3(10, 0, 0), 1.0)
                           .OnUpdate([&] { ++updates; })
                           .OnComplete([&] { ++calls; })
                           .OnKill([&] { ++calls; });
    // Tied to a component of the object, not to the object, and must end with it all the same.
    tweens
        .To(
            0.0f, 1.0f, 1.0, [&](const float& v) { fill = v; }, &probe)
        .OnComplete([&] { ++calls; });
    // Whole engine frames are needed here, since the destroyed object is freed by the frame and
    // not by the manager's Update.
    HeadlessRunner runner(engine);
    runner.RunFrames(10);
    // Taken just before the destruction, so that a single later update or write would show as a
    // difference.
    const int updatesBefore = updates;
    const float fillBefore = fill;
    scene.Destroy(object);
    EXPECT_FALSE(move.IsPlaying()) << "gone at once, like every handle to the object";
    // 120 frames are 2 s, well past the end of both 1 s tweens, so a completion that was merely
    // late would be seen too.
    runner.RunFrames(120);  // the object itself is freed at the end of the first of these frames
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(fill, fillBefore);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move);
    EXPECT_EQ(tweens.playingCount(), 0u);
}

TEST_F(TweenTest, RelativeValuesAreOffsetsFromTheStart) {
    GameObject& parent = scene.CreateGameObject("parent");
    parent.transform().SetLocalPosition(Vec3(10, 0, 0));
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    child.transform().SetLocalPosition(Vec3(1, 2, 3));
    tweens.MoveLocal(child.transform(), Vec3(0, 5, 0), 0.1).SetRelative().SetDelay(0.05);
    // The offset is added to the value read once the delay is over: (1, 1, 1) + (0, 5, 0) = (1, 6,
    // 1), not the position at creation.
    child.transform().SetLocalPosition(Vec3(1, 1, 1));  // before the start: the offset applies to this
    float free = 0.0f;
    // With an explicit start the end is 3 + 4 = 7.
    tweens.To(3.0f, 4.0f, 0.1, [&](const float& v) { free = v; }).SetRelative();
    Frames(15);
    EXPECT_TRUE(Exactly(child.transform().localPosition(), Vec3(1, 6, 1)));
    EXPECT_EQ(free, 7.0f);

    // Works in world space: the parent adds 10 on x, so the child goes from (11, 6, 1) to (11, 6,
    // 3).
    tweens.Move(child.transform(), Vec3(0, 0, 2), 0.1).SetRelative();
    Frames(6);
    EXPECT_TRUE(Near(child.transform().position(), Vec3(11, 6, 3)));
}

TEST_F(TweenTest, TransformTweensWriteTheirOwnPropertyInTheirOwnSpace) {
    struct Case {
        const char* name;
        std::function<void(TweenManager&, Transform&)> start;
        Vec3 localPosition;
        Vec3 localScale;
        Quat localRotation;
    };
    // The parent sits at (10, 0, 0), turned a quarter about y; the child at local (1, 2, 3), scale 2,
    // so at world (13, 2, -1).
    const Quat quarter = EulerDegrees({0, 90, 0});
    const Vec3 rest(1, 2, 3);
    const Vec3 scale(2);
    // Each row gives position, scale and rotation after the tween, so a write to the wrong
    // property fails as well. The world rows show the conversion: moving to (10, 0, 0), the
    // parent's own place, gives local zero, and rotating to the parent's quarter turn gives local
    // identity.
    const std::vector<Case> cases = {
        {"MoveLocal", [](TweenManager& m, Transform& t) { m.MoveLocal(t, Vec3(4, 5, 6), 0.1); },
         Vec3(4, 5, 6), scale, kIdentityRotation},
        {"Move (world)", [](TweenManager& m, Transform& t) { m.Move(t, Vec3(10, 0, 0), 0.1); }, Vec3(0),
         scale, kIdentityRotation},
        {"MoveLocal y", [](TweenManager& m, Transform& t) { m.MoveLocal(t, Axis::Y, 0.0f, 0.1); },
         Vec3(1, 0, 3), scale, kIdentityRotation},
        // world (13, 2, -1) to (13, 2, 0), which is local (0, 2, 3) under the turned parent
        {"Move world z", [](TweenManager& m, Transform& t) { m.Move(t, Axis::Z, 0.0f, 0.1); }, Vec3(0, 2, 3),
         scale, kIdentityRotation},
        {"Scale", [](TweenManager& m, Transform& t) { m.Scale(t, 0.5f, 0.1); }, rest, Vec3(0.5f),
         kIdentityRotation},
        {"Scale y", [](TweenManager& m, Transform& t) { m.Scale(t, Axis::Y, 0.0f, 0.1); }, rest,
         Vec3(2, 0, 2), kIdentityRotation},
        {"RotateLocal", [&](TweenManager& m, Transform& t) { m.RotateLocal(t, quarter, 0.1); }, rest, scale,
         quarter},
        {"Rotate (world)", [&](TweenManager& m, Transform& t) { m.Rotate(t, quarter, 0.1); }, rest, scale,
         kIdentityRotation},
        // facing world -z is a half turn, a quarter more than the parent's
        {"LookAt", [](TweenManager& m, Transform& t) { m.LookAt(t, t.position() + Vec3(0, 0, -1), 0.1); },
         rest, scale, quarter},
    };
    for (const Case& c : cases) {
        // A new pair for each row, so an earlier tween's result cannot carry over.
        Transform& parent = scene.CreateGameObject("parent").transform();
        parent.SetLocalPosition(Vec3(10, 0, 0));
        parent.SetLocalRotation(quarter);
        Transform& child = scene.CreateGameObject("child", &parent).transform();
        child.SetLocalPosition(rest);
        child.SetLocalScale(scale);
        c.start(tweens, child);
        Frames(6);
        EXPECT_TRUE(Near(child.localPosition(), c.localPosition)) << c.name;
        EXPECT_TRUE(Near(child.localScale(), c.localScale)) << c.name;
        EXPECT_TRUE(Near(child.localRotation(), c.localRotation)) << c.name;
    }
}

TEST_F(TweenTest, RotationsTakeTheShortArcUnlessRelative) {
    Transform& t = scene.CreateGameObject("turner").transform();
    // The end rotation equals -90 degrees, and the short way there passes -45 at the middle frame.
    tweens.RotateLocal(t, Vec3(0, 270, 0), 0.1).SetEase(Ease::Linear);
    Frames(3);
    EXPECT_TRUE(Near(t.localRotation(), EulerDegrees({0, -45, 0}))) << "270 is reached through -90";
    Frames(3);
    EXPECT_TRUE(Near(t.localRotation(), EulerDegrees({0, 270, 0})));

    t.SetLocalRotation(EulerDegrees({0, 30, 0}));
    const Quat start = t.localRotation();
    std::vector<Quat> seen;
    // As an end rotation 720 degrees would be no turn at all; as a relative one it counts as an
    // amount to turn through. Two turns in 48 frames are 15 degrees a frame.
    tweens.RotateLocal(t, Vec3(0, 720, 0), 0.8).SetRelative().SetEase(Ease::Linear).OnUpdate([&] {
        seen.push_back(t.localRotation());
    });
    Frames(48, 1.0 / 60.0);
    // Must hold before the indexing below. Entry n is frame n + 1, so entry 5 has turned 6 * 15 =
    // 90 degrees on top of the initial 30.
    ASSERT_EQ(seen.size(), 48u);
    EXPECT_TRUE(Near(seen[5], EulerDegrees({0, 30 + 90, 0})));    // 0.1 s: an eighth of two turns
    EXPECT_TRUE(Near(seen[11], EulerDegrees({0, 30 + 180, 0})));  // 0.2 s
    EXPECT_TRUE(Near(seen[23], start)) << "a whole turn at the half";
    EXPECT_TRUE(Near(seen.back(), start));
}

TEST_F(TweenTest, ADelayWaitsAndTheStartValueIsReadAfterIt) {
    float value = 0.0f;
    int writes = 0;
    bool started = false;
    tweens
        .Property<float>([&] { return value; },
                         [&](const float& v) {
                             value = v;
                             ++writes;
                         },
                         20.0f, 0.1)
        .SetDelay(0.1)
        .SetEase(Ease::Linear)
        .OnStart([&] { started = true; });
    Frames(3);
    value = 10.0f;  // changed during the delay
    // Five frames are about 0.083 s, still inside the 0.1 s delay, so neither a write nor OnStart
    // may have happened.
    Frames(2);
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(started);
    // The sixth frame reaches the end of the delay. The tween starts from the 10 set meanwhile and
    // is still at about its beginning.
    Frames(1);
    EXPECT_TRUE(started);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // Half way from 10 to 20. Had the start been read at creation, as 0, this would be 10.
    Frames(3);
    EXPECT_NEAR(value, 15.0f, 1e-3f);
    Frames(3);
    EXPECT_EQ(value, 20.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // A 0.1 s tween from 0 to 1 (six frames a loop); value seen after every frame.
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int lastFrame;
        float end;
        int restarts;  ///< times the value dropped back
        std::vector<std::pair<int, float>> samples;
    };
    // A yoyo ends where it began after an even number of loops and at the far end after an odd
    // one. An incremental loop goes on from the last end: frame 9 is half way through the second
    // loop, 1 + 0.5 = 1.5.
    const std::vector<Case> cases = {
        {"restart x3", 3, LoopType::Restart, 18, 1.0f, 2, {{3, 0.5f}, {9, 0.5f}, {15, 0.5f}}},
        {"yoyo x2", 2, LoopType::Yoyo, 12, 0.0f, 0, {{3, 0.5f}, {6, 1.0f}, {9, 0.5f}}},
        {"yoyo x3", 3, LoopType::Yoyo, 18, 1.0f, 0, {{9, 0.5f}, {12, 0.0f}, {15, 0.5f}}},
        {"incremental x3", 3, LoopType::Incremental, 18, 3.0f, 0, {{3, 0.5f}, {9, 1.5f}, {15, 2.5f}}},
    };
    for (const Case& c : cases) {
        float value = 0.0f;
        int completedOn = 0;
        std::vector<float> seen;
        Linear(value, 1.0f, 0.1).SetLoops(c.loops, c.type).OnComplete([&] {
            // Runs inside Update, before that frame's value has been stored, hence the 1 added.
            completedOn = static_cast<int>(seen.size()) + 1;
        });
        // Runs one loop's length past the end, so a loop too many would show up as an extra drop
        // or a late completion.
        for (int frame = 1; frame <= c.lastFrame + 6; ++frame) {
            Frames(1);
            seen.push_back(value);
        }
        EXPECT_EQ(completedOn, c.lastFrame) << c.name;
        EXPECT_EQ(seen[static_cast<std::size_t>(c.lastFrame - 1)], c.end) << c.name << ": exactly";
        int restarts = 0;
        for (std::size_t i = 1; i < seen.size(); ++i) {
            // A yoyo also falls on its way back, which is not a restart, so drops are counted for
            // Restart alone.
            if (c.type == LoopType::Restart && seen[i] < seen[i - 1])
                ++restarts;
        }
        EXPECT_EQ(restarts, c.restarts) << c.name;
        for (const auto& [frame, expected] : c.samples) {
            EXPECT_NEAR(seen[static_cast<std::size_t>(frame - 1)], expected, 1e-3f)
                << c.name << " frame " << frame;
        }
    }
}

TEST_F(TweenTest, AnEndlessLoopCompletesOnlyWhenAskedAtTheEndOfItsLoop) {
    struct Case {
        LoopType type;
        int frames;  ///< six a loop: 45 frames end half way through loop 7, a backward one for a Yoyo
        float end;
    };
    // 45 = 7 * 6 + 3. Counting from 0, loop 7 is odd and so runs backward for the yoyo; both types
    // stand at 0.5 then. Complete goes to the end of the loop in progress, 1 for Restart and 0 for
    // the yoyo.
    for (const Case& c : {Case{LoopType::Restart, 45, 1.0f}, Case{LoopType::Yoyo, 45, 0.0f}}) {
        float value = 0.0f;
        int completed = 0;
        // A loop count of -1 repeats without end, so the handle is still playing after seven full
        // loops.
        TweenHandle handle = Linear(value, 1.0f, 0.1).SetLoops(-1, c.type).OnComplete([&] { ++completed; });
        Frames(c.frames);
        EXPECT_TRUE(handle.IsPlaying());
        EXPECT_NEAR(value, 0.5f, 1e-3f);
        handle.Complete();
        EXPECT_EQ(value, c.end);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, UnscaledTweensRunOnRealTime) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Linear(scaled, 1.0f, 0.1);
    // Switches this tween to real time; the other follows the scaled clock.
    Linear(unscaled, 1.0f, 0.1).SetUpdate(true);
    engine.clock().SetTimeScale(0.5);
    // Steps through the engine so that its clock applies the time scale. At half speed six frames
    // are 0.05 s of scaled time, half of the tween, while the unscaled one has finished.
    HeadlessRunner runner(engine);
    runner.RunFrames(6);
    EXPECT_NEAR(scaled, 0.5f, 1e-3f);
    EXPECT_EQ(unscaled, 1.0f);
    engine.clock().SetTimeScale(0.0);
    runner.RunFrames(60);
    EXPECT_NEAR(scaled, 0.5f, 1e-3f) << "a paused game holds its scaled tweens";
}

TEST_F(TweenTest, AHandleReadsEmptyOnceItsTweenIsGone) {
    TweenHandle none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.IsPlaying());
    // Chained calls on an empty handle have no effect, so callers need no check beforehand.
    none.SetDelay(1).SetEase(Ease::InQuad).Kill(true);  // all harmless

    GameObject& object = scene.CreateGameObject("light");
    float value = 0.0f;
    TweenHandle handle = tweens
                             .To(
                                 0.0f, 1.0f, 0.1, [&](const float& v) { value = v; }, &object)
                             .SetDelay(0.1);
    EXPECT_TRUE(handle.IsPlaying()) << "waiting out its delay counts as playing";
    EXPECT_TRUE(tweens.IsTweening(object));
    // 12 frames are 0.2 s, exactly the delay plus the duration.
    Frames(12);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(tweens.IsTweening(object));
    // The tween has gone, so the callback is neither kept nor run; otherwise `value` would be -1.
    handle.OnComplete([&] { value = -1.0f; }).Complete();
    EXPECT_EQ(value, 1.0f);
}

}  // namespace
}  // namespace engine
