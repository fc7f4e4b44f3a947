/*
 * Runs the whole game twice over one shared in-memory store. The first run switches sound and
 * vibration off, and the second must start with both off. The store is held outside both runs, so
 * it is what carries the choices across.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/persistence/PlayerSettings.h"
#include "game/persistence/SaveManager.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

TEST(PlayerSettingsTest, ChoicesAreSavedAtOnceAndReadBackAtTheNextLaunch) {
    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    {
        testing_support::GameHarness game(prefs);
        game.RunFor(0.5);
        ASSERT_NE(PlayerSettings::Instance, nullptr);
        EXPECT_TRUE(PlayerSettings::SoundsOn());
        EXPECT_TRUE(PlayerSettings::VibrationsOn());

        std::vector<Settings> seen;
        // Declared after the game, so the subscription ends before the object it listens to is
        // destroyed.
        engine::ScopedSubscription<const Settings&> listen(PlayerSettings::Instance->Changed,
                                                           [&](const Settings& s) { seen.push_back(s); });
        PlayerSettings::Instance->SetSoundsOn(false);
        PlayerSettings::Instance->SetSoundsOn(false);  // no change, no event
        PlayerSettings::Instance->SetVibrationsOn(false);
        // Three calls give two events, since the repeated false is dropped. Each event carries
        // both choices, not just the changed one.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_FALSE(seen[0].isSoundsOn);
        EXPECT_TRUE(seen[0].isVibrationsOn);
        EXPECT_FALSE(seen[1].isVibrationsOn);
        EXPECT_FALSE(SaveManager::saveContainer()->settings.isSoundsOn);
        // No quit: the choice must already be in the store, as if the process were killed.
    }
    testing_support::GameHarness next(prefs);
    next.RunFor(0.5);
    EXPECT_FALSE(PlayerSettings::SoundsOn());
    EXPECT_FALSE(PlayerSettings::VibrationsOn());
    // Turning one choice back on must leave the other as stored.
    PlayerSettings::Instance->SetSoundsOn(true);
    EXPECT_TRUE(PlayerSettings::SoundsOn());
    EXPECT_FALSE(PlayerSettings::VibrationsOn());
}

}  // namespace
}  // namespace game
