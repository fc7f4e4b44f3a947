/*
 * Exercises an event whose list of handlers is changed while it is being called as well as between
 * calls. Handlers write to local logs or counters, and the tokens handed out on subscribing are
 * what removes them later. A removal takes effect at once, even within the running dispatch, while
 * an addition waits for the next one.
 */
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
    // Captured by reference, because the token exists only once the second handler has been
    // subscribed, after this first one.
    EventToken second = 0;
    event.Subscribe([&] {
        calls.push_back('a');
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { calls.push_back('b'); });
    event.Invoke();
    event.Invoke();
    // The second dispatch removes the same token again, which does nothing.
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
    // During the second dispatch the counter is still 0 when the first handler runs, so it adds
    // another handler. That one also waits, which is why the count is 1 and not 2.
    EXPECT_EQ(late, 1);
}

TEST(Event, HandlerMayRemoveItselfAndRemovingAnAbsentOneDoesNothing) {
    Event<> event;
    int runs = 0;
    EventToken self = 0;
    self = event.Subscribe([&] {
        ++runs;
        // The handler removes itself while it is running; the call in progress still finishes and
        // counts.
        event.Unsubscribe(self);
    });
    event.Unsubscribe(12345);
    event.Unsubscribe(0);
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(event.empty());
}

// Removal leaves holes that are closed in bulk; the survivors keep their order and their tokens
// through every compaction, and a token removed twice counts once.
TEST(Event, ManyRemovalsInAnyOrderKeepTheRestInOrder) {
    Event<> event;
    std::vector<int> calls;
    std::vector<EventToken> tokens;
    for (int i = 0; i < 100; ++i)
        tokens.push_back(event.Subscribe([&calls, i] { calls.push_back(i); }));
    for (int i = 99; i >= 0; --i) {
        if (i % 3 != 0)
            event.Unsubscribe(tokens[static_cast<std::size_t>(i)]);
    }
    event.Unsubscribe(tokens[1]);
    // The multiples of 3 from 0 to 99 are 34. Counting the second removal of token 1 would give
    // 33.
    EXPECT_EQ(event.size(), 34u);
    event.Invoke();
    std::vector<int> expected;
    for (int i = 0; i < 100; i += 3)
        expected.push_back(i);
    EXPECT_EQ(calls, expected);

    calls.clear();
    for (int i = 0; i < 99; i += 3)
        event.Unsubscribe(tokens[static_cast<std::size_t>(i)]);
    event.Invoke();
    // The loop stops before 99, so 33 more handlers go and the last one must still be found by
    // order and token.
    EXPECT_EQ(calls, (std::vector<int>{99}));
    EXPECT_EQ(event.size(), 1u);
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
