// A world's completion as the player sees it: a banner with the world's name, the play time it
// took (kept across sessions) and what comes next.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/World.h"
#include "game/core/WorldCompleteBanner.h"
#include "tests/support/GameHarness.h"

namespace content {
namespace {

// Finds the banner by its object's name, whether or not its panel is showing; an object of that
// name must exist, as the result is dereferenced unchecked.
game::WorldCompleteBanner& Banner(testing_support::GameHarness& game) {
    return *game.scene().FindByName("WorldComplete")->GetComponent<game::WorldCompleteBanner>();
}

TEST(WorldCompleteBanner, TheLastBuildShowsTheWorldsNameItsTimeAndTheNextWorld) {
    testing_support::GameHarness game;
    game.RunFor(0.5);
    ASSERT_NE(game::World::Current, nullptr);
    const std::string name = game::World::Current->DisplayName();
    // 1800 s are 30 minutes; the 60 s played next bring the clock to about 1860 s, which the
    // banner shows as 31min. The value goes in while the game runs, so the count has to continue
    // from the stored number.
    game.prefs().SetFloat(game::WorldCompleteBanner::PlayTimeKey(0), 1800.0f);  // earlier sessions
    game.RunFor(60.0);
    game::WorldCompleteBanner& banner = Banner(game);
    EXPECT_FALSE(banner.shown());

    // Completion is a fraction, so 1.0 means fully built.
    game::World::Current->SetCompletionPercentage(1.0f);
    game.RunFrames(1);
    ASSERT_TRUE(banner.shown());
    EXPECT_TRUE(banner.panel->activeInHierarchy());
    EXPECT_EQ(banner.titleText->text(), name + " complete!");
    EXPECT_EQ(banner.timeText->text(), "Built in 31min of play");
    const auto& worlds = game.content().worlds;
    EXPECT_EQ(banner.nextText->text(), worlds.size() > 1 ? "Next: " + worlds[1].name + " - open WORLDS to go"
                                                         : "Every world is built. Thank you for playing!");

    // Runs one second past the showing time, so the end does not hang on a single frame.
    game.RunFor(game::WorldCompleteBanner::kShownSeconds + 1.0);
    EXPECT_FALSE(banner.shown());
    EXPECT_FALSE(banner.panel->activeInHierarchy());
    // Read after the banner has gone and compared exactly: even one more frame of counting would
    // change it.
    const float kept = game.prefs().GetFloat(game::WorldCompleteBanner::PlayTimeKey(0));
    game.RunFor(5.0);
    EXPECT_EQ(game.prefs().GetFloat(game::WorldCompleteBanner::PlayTimeKey(0)), kept)
        << "a complete world's clock stops";
}

}  // namespace
}  // namespace content
