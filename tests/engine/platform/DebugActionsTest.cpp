/*
 * Checks a registry of named callbacks: registering a name again swaps its action but keeps its
 * place in the list, and running an unknown name returns false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/DebugActions.h"

namespace engine {
namespace {

TEST(DebugActions, ListsInFirstRegistrationOrderAndRunsTheLatestAction) {
    DebugActions actions;
    std::vector<std::string> ran;
    actions.Register("GiveMoney", [&] { ran.push_back("old money"); });
    actions.Register("SkipStep", [&] { ran.push_back("skip"); });
    actions.Register("GiveMoney", [&] { ran.push_back("money"); });

    EXPECT_EQ(actions.All(), (std::vector<std::string>{"GiveMoney", "SkipStep"}));
    EXPECT_TRUE(actions.Run("GiveMoney"));
    EXPECT_TRUE(actions.Run("SkipStep"));
    EXPECT_FALSE(actions.Run("Unknown"));
    EXPECT_FALSE(actions.Run("givemoney"));  // names are exact
    EXPECT_EQ(ran, (std::vector<std::string>{"money", "skip"}));
}

TEST(DebugActions, AnActionMayReplaceItselfWhileItRuns) {
    DebugActions actions;
    int runs = 0;
    // The running action registers over its own name, so Run must keep the callable alive until it
    // returns; the second run then reaches the empty replacement and the count stays at 1.
    actions.Register("Once", [&] {
        ++runs;
        actions.Register("Once", [] {});
    });
    EXPECT_TRUE(actions.Run("Once"));
    EXPECT_TRUE(actions.Run("Once"));
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine
