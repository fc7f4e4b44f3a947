/*
 * Checks which declarations AnimatorControllerBuilder accepts and how it arranges what it builds.
 * Valid() supplies a controller that builds, and the first test gives a fresh one to each table
 * entry, which spoils it in one way before Build() has to throw std::invalid_argument with a
 * message that names the fault. The second test declares transitions ahead of the states and
 * parameters they refer to, then reads the built controller back to pin down indexes, transition
 * priority and event order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimatorControllerBuilder.h"

namespace engine {
namespace {

// A controller that builds; each case below adds one fault to it.
AnimatorControllerBuilder Valid() {
    AnimatorControllerBuilder b;
    // No transition here reads Emotion; it is declared so that the table has an Int on which to
    // try If. The other three types are reused by the wrong-type cases, so keep one of each.
    b.Bool("Walking").Int("Emotion").Float("Speed", 1.0f).Trigger("Tap");
    b.State("Idle", {.loop = true});
    b.State("Walk", {.length = 0.8f, .loop = true, .speedParameter = "Speed"}).Event("Step", 0.5f);
    b.Transition("Idle", "Walk").If("Walking");
    b.Transition("Walk", "Idle").IfNot("Walking").ExitTime(1.0f);
    b.AnyStateTransition("Idle").If("Tap").CanTransitionToSelf();
    return b;
}

TEST(AnimatorControllerBuilderTest, RejectsWhatCouldNotPlayAndNamesTheFault) {
    struct Case {
        const char* fault;
        std::function<void(AnimatorControllerBuilder&)> add;
        const char* named;  ///< part of the message
    };
    const std::vector<Case> cases = {
        {"duplicate parameter", [](auto& b) { b.Float("Speed"); }, "duplicate parameter \"Speed\""},
        {"duplicate state", [](auto& b) { b.State("Walk"); }, "duplicate state \"Walk\""},
        {"unnamed state", [](auto& b) { b.State(""); }, "state without a name"},
        {"unknown target", [](auto& b) { b.Transition("Idle", "Run").If("Walking"); },
         "unknown state \"Run\""},
        {"unknown source", [](auto& b) { b.Transition("Run", "Idle").If("Walking"); },
         "unknown state \"Run\""},
        {"unknown parameter", [](auto& b) { b.Transition("Idle", "Walk").If("Running"); }, "\"Running\""},
        {"IfNot on a trigger", [](auto& b) { b.Transition("Idle", "Walk").IfNot("Tap"); }, "type of \"Tap\""},
        {"Greater on a bool", [](auto& b) { b.Transition("Idle", "Walk").Greater("Walking", 0); }, "type of"},
        {"If on an int", [](auto& b) { b.Transition("Idle", "Walk").If("Emotion"); }, "type of \"Emotion\""},
        {"fires at any moment", [](auto& b) { b.Transition("Idle", "Walk"); }, "condition or an exit time"},
        {"exit time from Any State", [](auto& b) { b.AnyStateTransition("Walk").ExitTime(0.5f); },
         "Any State"},
        {"self choice off Any State",
         [](auto& b) { b.Transition("Idle", "Idle").If("Tap").CanTransitionToSelf(); }, "only Any State"},
        {"negative exit time", [](auto& b) { b.Transition("Idle", "Walk").ExitTime(-0.1f); }, "exit time"},
        {"negative duration", [](auto& b) { b.Transition("Idle", "Walk").If("Walking").Duration(-1); },
         "duration"},
        {"zero length", [](auto& b) { b.State("Pose", {.length = 0.0f}); }, "length above 0"},
        {"negative speed", [](auto& b) { b.State("Back", {.speed = -1.0f}); }, "negative speed"},
        {"speed from a bool", [](auto& b) { b.State("Fast", {.speedParameter = "Walking"}); }, "not a Float"},
        {"event past the end", [](auto& b) { b.State("Chop").Event("Hit", 1.5f); }, "outside [0, 1]"},
        {"unknown default", [](auto& b) { b.DefaultState("Sleep"); }, "default state \"Sleep\""},
    };
    // The baseline has to build first, or a case could throw because of Valid() instead of the
    // fault it adds.
    EXPECT_NO_THROW(Valid().Build());
    for (const Case& c : cases) {
        AnimatorControllerBuilder builder = Valid();
        // This runs outside the try block, so the declaring calls must accept the fault and leave
        // the complaint to Build(); an exception from here would end the test.
        c.add(builder);
        try {
            builder.Build();
            ADD_FAILURE() << c.fault << ": built";
        } catch (const std::invalid_argument& error) {
            // Matching a substring leaves the rest of the wording free to change, while still
            // proving that the intended check fired and not another one.
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos)
                << c.fault << ": " << error.what();
        }
    }
    EXPECT_THROW(AnimatorControllerBuilder().Build(), std::invalid_argument) << "no state";
}

TEST(AnimatorControllerBuilderTest, ResolvesNamesDeclaredInAnyOrder) {
    AnimatorControllerBuilder b;
    b.Transition("Walk", "Idle").If("Stop");  // before its states and parameter exist
    b.Transition("Idle", "Walk").If("Go");
    b.Transition("Walk", "Walk").ExitTime(1.0f);
    b.State("Idle");
    // The events are out of time order and two share 0.8, so both sorting and ties are exercised.
    b.State("Walk").Event("Late", 0.8f).Event("Early", 0.2f).Event("AlsoLate", 0.8f);
    b.Trigger("Go").Trigger("Stop");
    b.DefaultState("Walk");
    const auto controller = b.Build();

    // States are numbered as declared, so Idle is 0 and Walk is 1 even though a transition
    // mentioned Walk first.
    const std::int32_t walk = controller->FindState(AnimatorId("Walk"));
    ASSERT_EQ(walk, 1);
    EXPECT_EQ(controller->defaultState(), walk);
    const AnimatorState& state = controller->states()[1];
    const auto outgoing = controller->TransitionsOf(state);
    // Only the two transitions leaving Walk belong here; the one from Idle, declared between them,
    // must not appear.
    ASSERT_EQ(outgoing.size(), 2u);
    EXPECT_EQ(outgoing[0].to, 0) << "declaration order is priority order";
    EXPECT_TRUE(outgoing[1].hasExitTime);
    std::vector<std::string> events;
    for (const AnimatorClipEvent& event : controller->EventsOf(state))
        events.push_back(event.name);
    // Sorted by time with ties in declaration order: 0.2 first, then Late before AlsoLate at 0.8.
    // An unstable sort could swap the last two.
    EXPECT_EQ(events, (std::vector<std::string>{"Early", "Late", "AlsoLate"}));
    EXPECT_EQ(controller->FindParameter(AnimatorId("Stop")), 1);
    EXPECT_EQ(controller->FindParameter(AnimatorId("Missing")), -1);
}

}  // namespace
}  // namespace engine
