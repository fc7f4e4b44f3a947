/*
 * Runs animators inside a headless engine and checks which state they end in, what time they
 * report and which callbacks they make. A typical test builds a controller, spawns an Animator on
 * it, changes parameters or calls Play, then advances frames and compares the state or the shared
 * log. Those changes take effect only when a frame runs, so every check of a state change follows
 * one. Expected times come from 60 frames a second unless a test passes its own frame length. The
 * behaviours defined here record callbacks, land a single hit per entry or re-enter their own
 * state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// Two decimals keep the expected log lines short and hide tiny rounding errors: after one frame of
// a one-second clip the time is 1/60, which prints as 0.02.
std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Writes every callback of its state to a shared log.
class LoggingBehaviour : public AnimatorStateBehaviour {
public:
    explicit LoggingBehaviour(std::vector<std::string>* log) : log_(log) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& info) override { Note("enter", info); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info) override { Note("update", info); }
    void OnStateMove(Animator&, const AnimatorStateInfo& info) override { Note("move", info); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info) override { Note("exit", info); }

private:
    // Produces lines such as "enter Idle 0.00": callback, state name, normalised time. The tests
    // compare these strings exactly, so a change of format breaks their expectations.
    void Note(const char* what, const AnimatorStateInfo& info) {
        log_->push_back(std::string(what) + " " + std::string(info.name) + " " + Fixed(info.normalizedTime));
    }
    // Borrowed from the test, which must keep the log alive for as long as the behaviour can still
    // be called.
    std::vector<std::string>* log_;
};

// Lands one hit per entry, once the stroke's time reaches the hit time, as a harvesting villager does.
class StrokeBehaviour : public AnimatorStateBehaviour {
public:
    StrokeBehaviour(std::vector<std::string>* log, float hitTime) : log_(log), hitTime_(hitTime) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override {
        // Cleared on entry and not on exit, so re-entering the same state arms the next stroke as
        // well.
        hit_ = false;
        log_->push_back("enter");
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info) override {
        // The test is "at or past", not "equal", because a frame can jump over the hit time. With
        // a hit time of 0.4 and one long frame, the first update to get here may already report
        // 1.00.
        if (hit_ || info.normalizedTime < hitTime_)
            return;
        hit_ = true;
        ++hits;
        log_->push_back("hit at " + Fixed(info.normalizedTime));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&) override { log_->push_back("exit"); }

    int hits = 0;

private:
    std::vector<std::string>* log_;
    float hitTime_;
    bool hit_ = false;
};

class AnimatorTest : public ::testing::Test {
protected:
    // The scene owns the new object, so the reference is good only until that object is destroyed.
    // Animators from earlier loop rounds stay in the scene and keep running beside the new one
    // unless the test destroys them.
    Animator& Spawn(std::shared_ptr<const AnimatorController> controller) {
        return scene.CreateGameObject("character").AddComponent<Animator>(std::move(controller));
    }
    // Logs the animator's hooks the way LoggingBehaviour logs its callbacks.
    void Listen(Animator& animator) {
        animator.onStateEnter.Subscribe([this](Animator&, const AnimatorStateInfo& info) {
            log.push_back("hook enter " + std::string(info.name));
        });
        animator.onStateExit.Subscribe([this](Animator&, const AnimatorStateInfo& info) {
            log.push_back("hook exit " + std::string(info.name));
        });
        // Logs the animator's time as read during the event, which shows whether it stands at the
        // event's own point or at the end of the frame.
        animator.onClipEvent.Subscribe([this](Animator& a, const AnimatorClipEvent& event) {
            log.push_back("event " + event.name + " " + Fixed(a.currentState().normalizedTime));
        });
    }
    // Advances by one frame of the given length, however long, whereas the runner splits time into
    // many short frames.
    void Frame(double seconds) { engine.Frame(ToMicros(seconds)); }
    std::string StateName(const Animator& animator) const {
        return std::string(animator.currentState().name);
    }

    // Has to stay the first member: scene and runner are both initialised from it, and members are
    // built in declaration order.
    Engine engine;
    Scene& scene = engine.scene();
    HeadlessRunner runner{engine};
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, ConditionsOfEveryKindMoveBetweenStates) {
    using Condition = std::function<void(AnimatorControllerBuilder::TransitionBuilder&)>;
    struct Case {
        const char* name;
        Condition condition;
        std::function<void(Animator&)> set;
        bool moves;
    };
    // Leaves the parameters at their defaults, so B stays false: If("B") must hold the state and
    // IfNot("B") must let it go.
    const auto none = [](Animator&) {};
    const std::vector<Case> cases = {
        {"bool set", [](auto& t) { t.If("B"); }, [](Animator& a) { a.SetBool("B", true); }, true},
        {"bool left false", [](auto& t) { t.If("B"); }, none, false},
        {"bool false", [](auto& t) { t.IfNot("B"); }, none, true},
        {"int above", [](auto& t) { t.Greater("I", 2); }, [](Animator& a) { a.SetInteger("I", 3); }, true},
        {"int at a greater bound", [](auto& t) { t.Greater("I", 2); },
         [](Animator& a) { a.SetInteger("I", 2); }, false},
        {"int below", [](auto& t) { t.Less("I", 0); }, [](Animator& a) { a.SetInteger("I", -1); }, true},
        {"int equal", [](auto& t) { t.Equals("I", 4); }, [](Animator& a) { a.SetInteger("I", 4); }, true},
        {"int not equal", [](auto& t) { t.NotEquals("I", 4); }, [](Animator& a) { a.SetInteger("I", 4); },
         false},
        {"float above", [](auto& t) { t.Greater("F", 0.5f); }, [](Animator& a) { a.SetFloat("F", 0.6f); },
         true},
        {"float at a less bound", [](auto& t) { t.Less("F", 0.5f); },
         [](Animator& a) { a.SetFloat("F", 0.5f); }, false},
        {"float equal", [](auto& t) { t.Equals("F", 0.25f); }, [](Animator& a) { a.SetFloat("F", 0.25f); },
         true},
        {"float not equal", [](auto& t) { t.NotEquals("F", 0.25f); },
         [](Animator& a) { a.SetFloat("F", 0.3f); }, true},
        {"trigger", [](auto& t) { t.If("T"); }, [](Animator& a) { a.SetTrigger("T"); }, true},
        {"all of two", [](auto& t) { t.If("B").Greater("I", 0); }, [](Animator& a) { a.SetBool("B", true); },
         false},
    };
    for (const Case& c : cases) {
        AnimatorControllerBuilder b;
        b.Bool("B").Int("I").Float("F").Trigger("T");
        b.State("Idle", {.loop = true});
        b.State("Moved");
        // The case adds its conditions to the transition being declared, before Build() runs.
        c.condition(b.Transition("Idle", "Moved"));
        Animator& animator = Spawn(b.Build());
        c.set(animator);
        runner.RunFrames(2);
        EXPECT_EQ(StateName(animator), c.moves ? "Moved" : "Idle") << c.name;
    }
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesIt) {
    AnimatorControllerBuilder b;
    b.Trigger("Tap").Bool("Ready");
    b.State("Idle", {.loop = true});
    b.State("Tapped", {.loop = true});
    b.Transition("Idle", "Tapped").If("Tap").If("Ready");
    Animator& animator = Spawn(b.Build());

    animator.SetTrigger("Tap");
    // Ready is still false, so three frames go by with the trigger set and the transition refused.
    runner.RunFrames(3);
    EXPECT_EQ(StateName(animator), "Idle");
    EXPECT_TRUE(animator.GetBool("Tap")) << "not consumed while the transition is held back";

    animator.SetBool("Ready", true);
    runner.RunFrames(1);
    EXPECT_EQ(StateName(animator), "Tapped");
    EXPECT_FALSE(animator.GetBool("Tap")) << "consumed by the transition";

    // Ready is still true here, so the cleared trigger is the only thing that keeps the animator
    // in Idle.
    animator.Play("Idle");
    animator.SetTrigger("Tap");
    animator.ResetTrigger("Tap");
    runner.RunFrames(2);
    EXPECT_EQ(StateName(animator), "Idle");
}

TEST_F(AnimatorTest, ExitTimeHoldsTheTransitionBackUntilReached) {
    AnimatorControllerBuilder b;
    b.Bool("Done");
    b.State("Once", {.length = 1.0f});
    b.State("Loop", {.length = 1.0f, .loop = true});
    b.State("Hold", {.length = 1.0f});
    b.State("Next");
    b.Transition("Once", "Next").ExitTime(0.75f);
    b.Transition("Loop", "Next").ExitTime(0.5f).If("Done");
    b.Transition("Hold", "Next").ExitTime(0.5f).If("Done");
    const auto controller = b.Build();

    Animator& once = Spawn(controller);
    std::uint64_t movedOn = 0;
    once.onStateEnter.Subscribe([&](Animator&, const AnimatorStateInfo& info) {
        // The hook also hears the entry into Once, so the name check is needed to record only the
        // frame that reaches Next.
        if (info.IsName("Next"))
            movedOn = engine.clock().frameCount();
    });
    runner.RunFrames(60);
    EXPECT_EQ(movedOn, 45u) << "0.75 s at 60 frames a second";

    // In a looping state the exit time is a point of each pass: conditions that come true after
    // it wait for the next pass.
    Animator& looping = Spawn(controller);
    // Asked for before the first frame, so the 42 frames that follow all count towards Loop: 42 /
    // 60 = 0.7, already past the exit time of 0.5.
    looping.Play("Loop");
    runner.RunFrames(42);  // 0.7 s
    looping.SetBool("Done", true);
    // 87 frames make 1.45 passes. Done has been true since 0.7, yet the next exit point is at 1.5,
    // which is frame 90.
    runner.RunFrames(45);  // to 1.45 s
    EXPECT_EQ(StateName(looping), "Loop");
    runner.RunFrames(3);  // to 1.5 s
    EXPECT_EQ(StateName(looping), "Next");

    // In a state that plays once, the exit time opens the way for good.
    Animator& holding = Spawn(controller);
    holding.Play("Hold");
    runner.RunFrames(42);
    // The time is 0.7, past 0.5, and a state that does not loop has no later pass to wait for, so
    // a single frame is enough.
    holding.SetBool("Done", true);
    runner.RunFrames(1);
    EXPECT_EQ(StateName(holding), "Next");
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScaleNormalisedTime) {
    AnimatorControllerBuilder b;
    b.Float("Multiplier", 1.0f);
    b.State("Walk", {.length = 2.0f, .loop = true, .speed = 1.0f, .speedParameter = "Multiplier"});
    Animator& animator = Spawn(b.Build());
    // One frame enters the state, and the checks below measure from the time it leaves, so that
    // frame does not count in them.
    runner.RunFrames(1);
    const double start = animator.currentState().normalizedTime;

    animator.SetFloat("Multiplier", 4.0f);
    runner.RunFor(0.5);
    // Speed 4 on a two-second clip gives 4 / 2 = 2 passes a second, so half a second adds 1.0.
    EXPECT_NEAR(animator.currentState().normalizedTime - start, 1.0, 1e-6);
    EXPECT_FLOAT_EQ(animator.currentState().length, 0.5f) << "one pass takes clip length / speed";
    EXPECT_FLOAT_EQ(animator.currentState().clipLength, 2.0f);

    // The two speeds multiply: 4 × 0.5 = 2, or one pass a second over this clip, so another half
    // second adds 0.5 and the total is 1.5.
    animator.SetSpeed(0.5f);
    runner.RunFor(0.5);
    EXPECT_NEAR(animator.currentState().normalizedTime - start, 1.5, 1e-6);

    // At speed zero the time stands still and a pass would never end, hence the infinite length
    // checked below.
    animator.SetFloat("Multiplier", 0.0f);
    runner.RunFor(0.5);
    EXPECT_NEAR(animator.currentState().normalizedTime - start, 1.5, 1e-6);
    EXPECT_TRUE(std::isinf(animator.currentState().length));
}

TEST_F(AnimatorTest, LoopingTimeGrowsPastOneAndEventsFireOncePerPassHoweverLongTheFrame) {
    AnimatorControllerBuilder b;
    // Swing is declared before Hit but lies later in the clip, so the expected order also proves
    // that events fire by time.
    b.State("Chop", {.length = 1.0f, .loop = true}).Event("Swing", 0.8f).Event("Hit", 0.45f);
    const auto controller = b.Build();
    // 3.5 passes reach Hit four times and Swing three. The times keep counting up across passes,
    // so the second Hit is at 1.45 and not at 0.45 again.
    const std::vector<std::string> expected = {"event Hit 0.45",   "event Swing 0.80", "event Hit 1.45",
                                               "event Swing 1.80", "event Hit 2.45",   "event Swing 2.80",
                                               "event Hit 3.45"};
    // The last length covers all 3.5 seconds in one frame. It must give the same seven lines, with
    // each event seeing its own time and not 3.50.
    for (const double frame : {1.0 / 60.0, 0.1, 3.5}) {
        log.clear();
        // A separate engine for each frame length keeps the clock and animators of one round out
        // of the next.
        Engine local;
        Animator& animator = local.scene().CreateGameObject().AddComponent<Animator>(controller);
        animator.onClipEvent.Subscribe([this](Animator& a, const AnimatorClipEvent& event) {
            log.push_back("event " + event.name + " " + Fixed(a.currentState().normalizedTime));
        });
        HeadlessRunner(local, frame).RunFor(3.5);
        EXPECT_EQ(log, expected) << "frames of " << frame << " s";
        EXPECT_NEAR(animator.currentState().normalizedTime, 3.5, 1e-6);
    }
}

TEST_F(AnimatorTest, EachStrokeReentersTheStateAndHitsOnceEvenInOneLongFrame) {
    AnimatorControllerBuilder b;
    b.Bool("IsHarvesting").Float("HarvestSpeedMultiplier", 1.0f);
    b.State("Idle", {.loop = true});
    b.State("Harvest", {.length = 1.0f, .speedParameter = "HarvestSpeedMultiplier"})
        .Event("Hit", 0.4f)
        .Behaviour<StrokeBehaviour>(&log, 0.4f);
    b.Transition("Idle", "Harvest").If("IsHarvesting");
    b.Transition("Harvest", "Harvest").ExitTime(1.0f).If("IsHarvesting");
    b.Transition("Harvest", "Idle").IfNot("IsHarvesting");
    const auto controller = b.Build();

    // Strokes of 0.5 s for 1.6 s: three whole strokes and a fifth of the fourth.
    const auto harvest = [&](Engine& local, const std::function<void()>& run) {
        Animator& animator = local.scene().CreateGameObject().AddComponent<Animator>(controller);
        animator.onClipEvent.Subscribe([&](Animator&, const AnimatorClipEvent& e) { log.push_back(e.name); });
        // Enters Idle first, so that the harvest begins with a transition at the start of the
        // timed run.
        HeadlessRunner(local).RunFrames(1);
        animator.SetBool("IsHarvesting", true);
        animator.SetFloat("HarvestSpeedMultiplier", 2.0f);
        run();
        // Both runs share one controller and each expects 3 hits, so the count has to belong to
        // the animator's own behaviour and not to the controller.
        return animator.GetBehaviour<StrokeBehaviour>()->hits;
    };

    Engine longFrame;
    // Speed 2 makes a stroke 0.5 s long, and 1.6 / 0.5 = 3.2. The fourth stroke stops at 0.2,
    // before its hit at 0.4.
    EXPECT_EQ(harvest(longFrame, [&] { longFrame.Frame(ToMicros(1.6)); }), 3);
    // Even inside one frame, each stroke gets an update at its exit point before it is left. That
    // is why the behaviour lands its hit at 1.00 while the clip event has already fired at 0.4.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "Hit", "hit at 1.00", "exit",  //
                                             "enter", "Hit", "hit at 1.00", "exit",  //
                                             "enter", "Hit", "hit at 1.00", "exit",  //
                                             "enter"}));

    log.clear();
    Engine smooth;
    EXPECT_EQ(harvest(smooth, [&] { HeadlessRunner(smooth).RunFor(1.6); }), 3);
    // Only counts are compared, because with short frames the behaviour sees its hit soon after
    // 0.4 and its log text differs from the long frame's.
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter"), 4);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Hit"), 3);
}

TEST_F(AnimatorTest, CallbacksRunInTheDocumentedOrder) {
    AnimatorControllerBuilder b;
    b.Bool("Walking");
    b.State("Idle", {.loop = true}).Behaviour<LoggingBehaviour>(&log);
    // An event at 0.0 lies on the entry point itself. It has to fire after the enter callbacks and
    // before the first update.
    b.State("Walk", {.loop = true}).Event("Start", 0.0f).Behaviour<LoggingBehaviour>(&log);
    b.Transition("Idle", "Walk").If("Walking");
    Animator& animator = Spawn(b.Build());
    // Subscribing after the spawn still catches the entry into Idle, because the default state is
    // entered by the first update.
    Listen(animator);
    runner.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle 0.00", "hook enter Idle", "update Idle 0.02",
                                             "move Idle 0.02"}));

    log.clear();
    animator.SetBool("Walking", true);
    runner.RunFrames(1);
    // Idle leaves at 0.02, the time it had after the previous frame, so the switch comes before
    // any time is spent. Walk then gets the whole frame.
    EXPECT_EQ(log, (std::vector<std::string>{"exit Idle 0.02", "hook exit Idle", "enter Walk 0.00",
                                             "hook enter Walk", "event Start 0.00", "update Walk 0.02",
                                             "move Walk 0.02"}));
}

TEST_F(AnimatorTest, PlayReentersEvenTheCurrentStateWithExitThenEnter) {
    AnimatorControllerBuilder b;
    b.State("Walk", {.length = 1.0f, .loop = true}).Behaviour<LoggingBehaviour>(&log);
    Animator& animator = Spawn(b.Build());
    runner.RunFrames(30);
    log.clear();

    animator.Play("Walk", 0.25);
    EXPECT_NEAR(animator.currentState().normalizedTime, 0.5, 1e-6) << "applied at the next update";
    // Walk is left at 0.50, entered at 0.25 and advanced by a quarter of its one-second clip,
    // which brings it back to 0.50.
    Frame(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"exit Walk 0.50", "enter Walk 0.25", "update Walk 0.50",
                                             "move Walk 0.50"}));

    log.clear();
    animator.Play("Sleep");
    Frame(0.25);
    // The time goes from 0.50 to 0.75 with no exit or enter line, so the unknown name did not
    // disturb the running state.
    EXPECT_EQ(log, (std::vector<std::string>{"update Walk 0.75", "move Walk 0.75"}))
        << "unknown state ignored";
}

TEST_F(AnimatorTest, AnAnimatorThatIsNotLiveStandsStill) {
    AnimatorControllerBuilder b;
    b.State("Walk", {.length = 1.0f, .loop = true}).Event("Step", 0.5f).Behaviour<LoggingBehaviour>(&log);
    const auto controller = b.Build();
    const std::vector<std::pair<const char*, std::function<void(Animator&, bool)>>> ways = {
        {"component disabled", [](Animator& a, bool on) { a.SetEnabled(on); }},
        {"object inactive", [](Animator& a, bool on) { a.gameObject().SetActive(on); }},
    };
    for (const auto& [way, setLive] : ways) {
        Animator& animator = Spawn(controller);
        runner.RunFrames(6);
        setLive(animator, false);
        log.clear();
        // A full second would complete a whole pass if the animator were running, so an empty log
        // and an unchanged 0.1 show that it really stood still.
        runner.RunFrames(60);
        EXPECT_TRUE(log.empty()) << way;
        EXPECT_NEAR(animator.currentState().normalizedTime, 0.1, 1e-6) << way;

        setLive(animator, true);
        runner.RunFrames(6);
        EXPECT_NEAR(animator.currentState().normalizedTime, 0.2, 1e-6) << way << ": resumes where it stood";
        // The first line after waking is an update at 0.1 + 1/60, printed as 0.12. An "enter" line
        // here would mean that the state had been restarted.
        EXPECT_EQ(log.front(), "update Walk 0.12") << way << ": no new entry";
        scene.Destroy(animator.gameObject());
    }
    // No frame runs after the last Destroy, so the animator has to leave the system's count at
    // once.
    EXPECT_EQ(scene.animators().animatorCount(), 0u);
}

TEST_F(AnimatorTest, AnyStateReentersTheCurrentStateOnlyWhenAllowed) {
    for (const bool toSelf : {false, true}) {
        AnimatorControllerBuilder b;
        b.Trigger("Tap");
        b.State("Idle", {.loop = true});
        b.State("Tap", {.loop = true});
        b.AnyStateTransition("Tap").If("Tap").CanTransitionToSelf(toSelf);
        Animator& animator = Spawn(b.Build());
        int entries = 0;
        // IsName yields a bool, so this adds 1 for an entry into Tap and 0 for the entry into
        // Idle.
        animator.onStateEnter.Subscribe(
            [&](Animator&, const AnimatorStateInfo& info) { entries += info.IsName("Tap"); });
        runner.RunFrames(1);
        animator.SetTrigger("Tap");
        runner.RunFrames(2);
        // By now the current state is Tap, so this second trigger can be used only by a transition
        // from Tap to itself.
        animator.SetTrigger("Tap");
        runner.RunFrames(2);
        EXPECT_EQ(entries, toSelf ? 2 : 1) << "to self " << toSelf;
        EXPECT_EQ(animator.GetBool("Tap"), !toSelf) << "an unused trigger stays set";
    }
}

TEST_F(AnimatorTest, UpdateModeChoosesGameOrRealTime) {
    AnimatorControllerBuilder b;
    b.State("Hand", {.length = 1.0f, .loop = true});
    const auto controller = b.Build();
    Animator& scaled = Spawn(controller);
    Animator& unscaled = Spawn(controller);
    unscaled.SetUpdateMode(AnimatorUpdateMode::Unscaled);
    engine.clock().SetTimeScale(0.0);
    runner.RunFor(0.5);
    // Compared exactly: a time scale of zero must add nothing at all, while the unscaled animator
    // covers half of its one-second clip.
    EXPECT_EQ(scaled.currentState().normalizedTime, 0.0);
    EXPECT_NEAR(unscaled.currentState().normalizedTime, 0.5, 1e-6);
}

TEST_F(AnimatorTest, ParametersReadTheSameByIdAndByNameAndIgnoreStrangers) {
    AnimatorControllerBuilder b;
    b.Bool("Win", true).Int("Emotion", 3).Float("Velocity", 0.5f).Trigger("Attack");
    b.State("Idle");
    Animator& animator = Spawn(b.Build());
    // Being constexpr, the id is worked out at compile time, and it must still match the parameter
    // declared by name at run time.
    static constexpr AnimatorId kVelocity{"Velocity"};

    EXPECT_TRUE(animator.GetBool("Win")) << "defaults";
    EXPECT_EQ(animator.GetInteger("Emotion"), 3);
    animator.SetFloat(kVelocity, 0.75f);
    EXPECT_EQ(animator.GetFloat("Velocity"), 0.75f);
    // Values are stored in declaration order, so index 2 is Velocity, after Win and Emotion.
    EXPECT_EQ(animator.parameterValues()[2].number, 0.75f);

    // Each of these three calls must be ignored without an exception: a Float write to a Bool, a
    // write to an undeclared name and a trigger set on an Int.
    animator.SetFloat("Win", 2.0f);       // wrong type
    animator.SetBool("IsDancing", true);  // not in this controller
    animator.SetTrigger("Emotion");
    EXPECT_TRUE(animator.GetBool("Win"));
    EXPECT_FALSE(animator.GetBool("IsDancing"));
    EXPECT_EQ(animator.GetInteger("Emotion"), 3);
    // An undeclared name reads as zero or false, so HasParameter is the way to tell it from a
    // parameter that holds that value.
    EXPECT_EQ(animator.GetFloat("Missing"), 0.0f);
    EXPECT_FALSE(animator.HasParameter(AnimatorId("IsDancing")));
}

TEST_F(AnimatorTest, CrossFadeIsForTheEyeOnly) {
    AnimatorControllerBuilder b;
    b.Bool("Walking");
    b.State("Idle", {.length = 1.0f, .loop = true});
    b.State("Walk", {.length = 1.0f, .loop = true});
    b.Transition("Idle", "Walk").If("Walking").Duration(0.5f);
    Animator& animator = Spawn(b.Build());
    Listen(animator);
    runner.RunFrames(1);
    animator.SetBool("Walking", true);
    runner.RunFrames(1);
    EXPECT_EQ(StateName(animator), "Walk") << "entered at once";
    EXPECT_EQ(log.back(), "hook enter Walk");

    // The frame that entered Walk already counts towards the fade. 1 + 14 frames make 0.25 s of
    // the 0.5 s duration, hence a weight of 0.5.
    runner.RunFrames(14);  // a quarter second into the fade
    const AnimatorBlend fade = animator.blend();
    ASSERT_TRUE(fade.active);
    EXPECT_EQ(fade.from.name, "Idle");
    EXPECT_NEAR(fade.weight, 0.5f, 1e-4);
    // Idle had played one frame before the switch and has gone on for 15 more since, so its time
    // is 1/60 + 0.25.
    EXPECT_NEAR(fade.from.normalizedTime, 1.0 / 60.0 + 0.25, 1e-6) << "the old state plays on";
    // Completes 30 frames, or 0.5 s, which is the whole duration, so the blend has ended.
    runner.RunFrames(15);
    EXPECT_FALSE(animator.blend().active);
}

TEST_F(AnimatorTest, ACallbackThatStopsTheAnimatorEndsItsUpdate) {
    AnimatorControllerBuilder b;
    b.State("Chop", {.length = 0.1f, .loop = true}).Event("Hit", 0.5f).Behaviour<LoggingBehaviour>(&log);
    const auto controller = b.Build();
    const std::vector<std::pair<const char*, std::function<void(Animator&)>>> stops = {
        {"disable", [](Animator& a) { a.SetEnabled(false); }},
        {"destroy", [](Animator& a) { a.scene().Destroy(a.gameObject()); }},
        {"new controller", [&](Animator& a) { a.SetController(controller); }},
        {"no controller", [](Animator& a) { a.SetController(nullptr); }},
    };
    for (const auto& [stop, act] : stops) {
        Animator& animator = Spawn(controller);
        // One of the ways to stop destroys the animator during its own event, after which the
        // plain reference must not be used. The handle can tell whether it is still there.
        const Handle<Animator> handle(animator);
        int hits = 0;
        // The init-capture gives the lambda its own copy of the action; before C++20 a structured
        // binding cannot be captured directly.
        animator.onClipEvent.Subscribe([&, act = act](Animator& a, const AnimatorClipEvent&) {
            ++hits;
            act(a);
        });
        // One frame moves the 0.1 s clip to about 0.17. That gets the enter line out of the way
        // without reaching the event at 0.5.
        runner.RunFrames(1);
        log.clear();
        Frame(1.0);  // ten passes' worth
        EXPECT_EQ(hits, 1) << stop;
        // The log must stay empty, so no update, move or exit follows the event. For the new
        // controller, it also means that its first state is not entered within this frame.
        EXPECT_TRUE(log.empty()) << stop << ": " << (log.empty() ? "" : log.front());
        // Survivors have to go, because an animator that was given a new controller would start
        // playing in the next round and write to the shared log.
        if (handle)
            scene.Destroy(handle->gameObject());
    }
}

// Re-plays its own state whenever it is entered.
class ReplayBehaviour : public AnimatorStateBehaviour {
public:
    // Counts through a pointer, so the test can read the total from its own variable.
    explicit ReplayBehaviour(int* entries) : entries_(entries) {}
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info) override {
        ++*entries_;
        // Each entry asks for another one, so without a limit on switches a single update would
        // never finish.
        animator.Play(info.id);
    }

private:
    int* entries_;
};

TEST_F(AnimatorTest, ARunawayControllerCannotHangTheFrame) {
    int entries = 0;
    AnimatorControllerBuilder b;
    b.Float("Speed", 1.0f);
    b.State("Spin", {.length = 1.0f, .loop = true, .speedParameter = "Speed"}).Event("Tick", 0.5f);
    b.State("Replay").Behaviour<ReplayBehaviour>(&entries);
    const auto controller = b.Build();

    Animator& spinner = Spawn(controller);
    int ticks = 0;
    spinner.onClipEvent.Subscribe([&](Animator&, const AnimatorClipEvent&) { ++ticks; });
    // At 1e9 passes a second, one frame would cover over sixteen million passes with a Tick in
    // each.
    spinner.SetFloat("Speed", 1e9f);
    runner.RunFrames(1);
    // Checked before the second run, because the spinner stays in the scene and goes on ticking
    // while the replayer is tested.
    EXPECT_EQ(ticks, Animator::kMaxPointsPerUpdate);

    Animator& replayer = Spawn(controller);
    replayer.Play("Replay");
    runner.RunFrames(1);
    // The expected count is one above the limit: the entry that Play asked for, followed by
    // kMaxInstantSwitches repeats.
    EXPECT_EQ(entries, Animator::kMaxInstantSwitches + 1);
}

}  // namespace
}  // namespace engine
