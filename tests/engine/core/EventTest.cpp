#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

TEST(Event, HandlersRunInSubscriptionOrder) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1"}));
}

TEST(Event, HandlerRemovedDuringDispatchDoesNotRunLaterInIt) {
    Event<> event;
    std::vector<char> calls;
    EventToken second = 0;
    event.Subscribe([&] {
        calls.push_back('a');
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { calls.push_back('b'); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'a'}));
    EXPECT_EQ(event.size(), 1u);
}

TEST(Event, HandlerAddedDuringDispatchRunsFromTheNextOne) {
    Event<> event;
    int late = 0;
    event.Subscribe([&] {
        if (late == 0)
            event.Subscribe([&] { ++late; });
    });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(Event, HandlerMayRemoveItselfAndRemovingAnAbsentOneDoesNothing) {
    Event<> event;
    int runs = 0;
    EventToken self = 0;
    self = event.Subscribe([&] {
        ++runs;
        event.Unsubscribe(self);
    });
    event.Unsubscribe(12345);
    event.Unsubscribe(0);
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(event.empty());
}

TEST(Event, ScopedSubscriptionLeavesOnDestruction) {
    Event<> event;
    int runs = 0;
    {
        ScopedSubscription<> subscription(event, [&] { ++runs; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine
