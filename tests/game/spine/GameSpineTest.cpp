// The spine of the game end to end, in process: a launch, play, a quit, and the next launch.
#include <gtest/gtest.h>

#include "engine/observable/Observable.h"
#include "game/core/GameManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/MoneyManager.h"
#include "game/persistence/SaveManager.h"
#include "game/progression/UpgradeManager.h"
#include "tests/support/GameHarness.h"

namespace {

using testing_support::GameHarness;

// Looks the upgrade up through the current world on each call. The reference belongs to that
// world, so it must not be kept across a relaunch; at(0) throws if the world has no upgrades.
game::UpgradeData& FirstUpgrade() {
    return *game::World::Current->heartholdWorldInstance()->upgradeManager()->myUpgradeData.at(0);
}

TEST(GameSpine, ASecondLaunchResumesMoneyAndUpgrades) {
    // The one thing both launches share: whatever the second knows must have gone through this
    // store.
    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    {
        GameHarness game(prefs);
        game.RunFor(0.5);
        ASSERT_TRUE(game::GameManager::Instance->IsInitialized());
        game::MoneyManager::Instance->AddMoney(100, false, true);
        ASSERT_TRUE(FirstUpgrade().IsBuyable());
        FirstUpgrade().Buy();
        game.RunFor(0.1);
        game.Quit();
        // One purchase, one event. It is read before the block ends, since the harness and its
        // sink go with it.
        EXPECT_EQ(game.analytics().NamesStartingWith("CharacterUpgrades:").size(), 1u);
    }
    // The first harness is already destroyed here, so the static instances used below belong to
    // the second launch.
    GameHarness game(prefs);
    game.RunFor(0.5);
    EXPECT_FALSE(game::SaveManager::saveContainer()->isFirstLaunch);
    // The 100 coins added, less the 40 the upgrade cost.
    EXPECT_EQ(game::MoneyManager::Instance->balance(), 100 - 40);
    EXPECT_EQ(FirstUpgrade().GetLevel(), 1);
    // The level alone is not enough: the value derived from it must be published again under the
    // upgrade's data name, here 3.4.
    EXPECT_FLOAT_EQ(game.scene().observables().Float(FirstUpgrade().floatScriptableDataName).value(), 3.4f);
}

TEST(GameSpine, WorldEventsReachTheMoneyAccountOnTheFirstStart) {
    GameHarness game;
    game.RunFor(0.5);
    ASSERT_TRUE(game::World::Current);
    EXPECT_EQ(game::World::Current->DisplayName(), "Emberwood");
    EXPECT_EQ(game::MoneyManager::Instance->balance(), 0);
    // An account entry exists for the world although no money was earned yet.
    EXPECT_EQ(game::SaveManager::saveContainer()->progression.moneySaveDatas.size(), 1u);
    // The daily-session event comes before everything else, and its count is 0 on an empty store.
    EXPECT_EQ(game.analytics().names().front(), "Miscellaneous:DailySessions:0");
}

}  // namespace
