// Progress while the game is closed: the time since the last save played forward by the villagers'
// own rules, capped, shown on return and matching what live play would have gathered.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "app/AutoplayPlayer.h"
#include "engine/core/Scene.h"
#include "engine/platform/WindowManager.h"
#include "engine/ui/Text.h"
#include "game/core/GameWindowDirectory.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/WelcomeBackWindow.h"
#include "game/core/World.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/map/Collectible.h"
#include "game/map/HarvestableObject.h"
#include "game/villagers/AwayProgress.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagersManager.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using std::chrono::seconds;
using testing_support::GameHarness;
using TimePoint = std::chrono::system_clock::time_point;

const TimePoint kSavedAt = TimePoint(std::chrono::hours(24 * 20000));  // a fixed day in 2024

// A village a few minutes into world 1, played by the autoplay player and closed at kSavedAt.
std::shared_ptr<engine::Prefs> PlayedVillage() {
    // The preferences are shared and outlive the harness below, so a second harness given the same
    // pointer starts from what this one saved.
    auto prefs = std::shared_ptr<engine::Prefs>(engine::Prefs::InMemory());
    GameHarness game(prefs, HEARTHOLD_CONTENT_DIR, testing_support::Tutorial::Skipped, kSavedAt);
    game.scene().CreateGameObject("Autoplay").AddComponent<app::AutoplayPlayer>();
    // These 420 s are game time. The absences in the tests are counted from kSavedAt itself, not
    // from seven minutes later.
    game.RunFor(420.0);
    game.Quit();
    return prefs;
}

// Wood and Stone in the reserves and in the villagers' hands.
std::array<int, 2> Held() {
    // The enum value serves as the index, so Wood and Stone must be 0 and 1. What villagers carry
    // is included so that a delivery to the reserve does not change the sum.
    std::array<int, 2> held{};
    const ReservesManager* reserves = World::Current->heartholdWorldInstance()->reservesManager();
    for (const ResourceTypeEnum type : {ResourceTypeEnum::Wood, ResourceTypeEnum::Stone}) {
        const std::size_t slot = static_cast<std::size_t>(type);
        // A resource may have no reserve yet; then only what the villagers carry counts.
        if (const Reserve* reserve = reserves->GetReserveByType(type))
            held[slot] += reserve->GetResourceCount();
        for (const Villager* villager : VillagersManager::Current()->Villagers())
            held[slot] += villager->GetResourceInventoryData(type)->GetInventoryCount();
    }
    return held;
}

// What the resource pick-ups taken so far gave, by resource. Villagers walk over some of them in
// live play; away time claims none, so a comparison of the two leaves them out.
std::array<int, 2> GivenByPickUps(GameHarness& game) {
    // This is a running total since the pick-ups were placed, so a stretch of play is measured as
    // the difference of two readings.
    std::array<int, 2> given{};
    for (const Collectible* pickUp : game.scene().FindAll<Collectible>(true)) {
        if (pickUp->HasBeenCollected() && pickUp->collectibleType == Collectible::CollectibleType::Resource)
            given[static_cast<std::size_t>(pickUp->resourceTypeReward)] += pickUp->resourceAmount;
    }
    return given;
}

// Null stands for a window that is not open, and also for a missing directory or a window of
// another type, so callers check it before reading the texts.
const WelcomeBackWindow* OpenWelcomeBack() {
    const GameWindowDirectory* windows = GameWindowDirectory::Instance;
    if (!windows || !windows->windowManager->IsOpen(GameWindowDirectory::kWelcomeBackWindow))
        return nullptr;
    return dynamic_cast<const WelcomeBackWindow*>(
        windows->windowManager->Find(GameWindowDirectory::kWelcomeBackWindow));
}

// The scene must hold an AwayProgress, as the result is dereferenced without a check.
const AwayProgress& Away(GameHarness& game) {
    return *game.scene().FindFirst<AwayProgress>();
}

TEST(AwayProgress, TheTimeAwayIsPlayedForwardUpToEightHoursAndShownOnReturn) {
    struct Case {
        const char* name;
        double away;
        double counted;
        bool window;
        const char* awayText;
    };
    // The cap is 8 h = 28800 s. Three days away count as 28800 s, yet the text still names the
    // real absence, 3d. A short absence is counted but opens no window, and a clock set back
    // counts as no time at all.
    const Case cases[] = {
        {"no time at all", 0.0, 0.0, false, ""},
        {"half a minute", 30.0, 30.0, false, ""},
        {"two hours", 2 * 3600.0, 2 * 3600.0, true, "You were away for 2h"},
        {"eight hours", 8 * 3600.0, 8 * 3600.0, true, "You were away for 8h"},
        {"three days", 3 * 86400.0, 8 * 3600.0, true, "You were away for 3d"},
        {"a save from the future", -3600.0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a village of its own, because returning to one plays its absence and
        // commits the result to the preferences.
        const auto prefs = PlayedVillage();
        GameHarness game(prefs, HEARTHOLD_CONTENT_DIR, testing_support::Tutorial::Skipped,
                         kSavedAt + seconds(static_cast<long long>(c.away)));
        game.RunFor(2.0);
        const std::optional<AwayReport>& report = Away(game).lastReport();
        // Without counted time there must be neither a report nor an analytics event.
        if (c.counted <= 0.0) {
            EXPECT_FALSE(report);
            EXPECT_TRUE(game.analytics().NamesStartingWith("Away:").empty());
        } else {
            ASSERT_TRUE(report);
            EXPECT_DOUBLE_EQ(report->secondsCounted, c.counted);
            // Only the three-day case is capped: 259200 is more than 28800, while exactly eight
            // hours equals the limit and is not.
            EXPECT_EQ(report->capped, c.away > c.counted);
            EXPECT_GT(report->gathered[0] + report->gathered[1], 0);
            // Played frame by frame until nothing could change, or the rest settled at its rate.
            EXPECT_LE(report->secondsPlayed, c.counted);
            // A settled village has nothing left that could change, so playing may stop early.
            // Otherwise the played and the estimated part must add up to the counted time.
            if (!report->settled) {
                EXPECT_NEAR(report->secondsPlayed + report->secondsEstimated, c.counted, 1e-6);
            }
            const auto events = game.analytics().NamesStartingWith("Away:");
            ASSERT_EQ(events.size(), 1u);
            // The event carries both the real and the counted seconds, so three days give 259200
            // and 28800.
            EXPECT_EQ(events[0], "Away:SecondsAway:" + std::to_string(static_cast<long long>(c.away)) +
                                     ":SecondsCounted:" + std::to_string(static_cast<long long>(c.counted)));
        }
        const WelcomeBackWindow* window = OpenWelcomeBack();
        // An assert, since the lines below read through the pointer; the cases that expect no
        // window leave the loop here.
        ASSERT_EQ(window != nullptr, c.window);
        if (!window)
            continue;
        EXPECT_EQ(window->awayText->text(), c.awayText);
        EXPECT_EQ(window->gatheredText->text(), "Your villagers gathered " +
                                                    std::to_string(report->gathered[0]) + " Wood and " +
                                                    std::to_string(report->gathered[1]) + " Stone");
        // The notice holds its text in each case with a window; only whether it is shown depends
        // on the cap.
        EXPECT_EQ(window->cappedText->gameObject().activeSelf(), report->capped);
        EXPECT_EQ(window->cappedText->text(), "capped at 8 h");
    }
}

// GatheredText is static, so this needs no game. A resource with nothing gathered is left out
// together with its "and", and if both are zero a separate sentence takes over.
TEST(AwayProgress, TheWelcomeBackWindowNamesOnlyWhatWasGathered) {
    struct Case {
        int wood, stone;
        const char* text;
    };
    const Case cases[] = {
        {2200, 180, "Your villagers gathered 2.2k Wood and 180 Stone"},
        {2200, 0, "Your villagers gathered 2.2k Wood"},
        {0, 45, "Your villagers gathered 45 Stone"},
        {0, 0, "Your villagers had nothing left to gather"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WelcomeBackWindow::GatheredText(c.wood, c.stone), c.text) << c.wood << " wood, " << c.stone;
}

// Plays the same saved village twice, once live for 240 s and once as an absence of 240 s, and
// compares the gains.
TEST(AwayProgress, AwayTimeGathersWhatLivePlayWouldHaveWithinFivePercent) {
    constexpr double kStretch = 240.0;
    // Declared outside the block so that the live game is gone before the second one starts: Held
    // reads the current world through globals.
    std::array<int, 2> liveStart{}, liveEnd{};
    {
        const auto livePrefs = PlayedVillage();
        GameHarness live(livePrefs, HEARTHOLD_CONTENT_DIR, testing_support::Tutorial::Skipped, kSavedAt);
        // The first second lets the loaded village start up before the opening amounts are read.
        live.RunFor(1.0);
        liveStart = Held();
        const std::array<int, 2> pickedBefore = GivenByPickUps(live);
        live.RunFor(kStretch);
        liveEnd = Held();
        const std::array<int, 2> pickedAfter = GivenByPickUps(live);
        // Takes off what pick-ups gave during the stretch only: with 10 given before and 25 after,
        // 15 are subtracted.
        for (std::size_t type = 0; type < 2; ++type)
            liveEnd[type] -= pickedAfter[type] - pickedBefore[type];
    }

    const auto awayPrefs = PlayedVillage();
    GameHarness away(awayPrefs, HEARTHOLD_CONTENT_DIR, testing_support::Tutorial::Skipped,
                     kSavedAt + seconds(static_cast<long long>(kStretch)));
    AwayProgress& progress = *away.scene().FindFirst<AwayProgress>();
    // Set before the first frames run. If the budget ran out, part of the stretch would be
    // estimated and the check on secondsPlayed would fail.
    progress.wallBudgetSeconds = 120.0;  // a slow build plays it all too
    away.RunFor(2.0);
    const std::optional<AwayReport>& report = Away(away).lastReport();
    ASSERT_TRUE(report);
    EXPECT_DOUBLE_EQ(report->secondsPlayed, kStretch) << "the whole stretch is played, none estimated";
    for (std::size_t type = 0; type < 2; ++type) {
        const double gainedLive = liveEnd[type] - liveStart[type];
        const double gainedAway = report->gathered[type];
        // Without this, two gains of zero would agree and the comparison would pass with nobody
        // working.
        EXPECT_GT(gainedLive, 0.0) << type;
        // The five percent are taken of all that is held at the end of the live run, not of the
        // gain: with 200 held, the two gains may differ by 10.
        EXPECT_NEAR(gainedAway, gainedLive, 0.05 * (liveEnd[type]))
            << "resource " << type << ": live gained " << gainedLive << " from " << liveStart[type];
    }
}

TEST(AwayProgress, TreesFelledWhileAwayAreGoneAndTheSameAbsenceIsNeverPaidTwice) {
    const auto prefs = PlayedVillage();
    int emptied = 0;
    {
        GameHarness game(prefs, HEARTHOLD_CONTENT_DIR, testing_support::Tutorial::Skipped,
                         kSavedAt + std::chrono::hours(2));
        game.RunFor(2.0);
        // Counts the emptied trees; each comparison adds 1 or 0.
        for (const HarvestableObject* tree : game.scene().FindAll<HarvestableObject>())
            emptied += tree->CurrentAmount() == 0;
        EXPECT_GT(emptied, 0);
        // Killed here: no quit, no pause; what the catch-up did was committed when it ended.
    }
    // The same preferences, ten seconds after the first return. This only works if the first
    // catch-up stored both its trees and the new time of the save.
    GameHarness again(prefs, HEARTHOLD_CONTENT_DIR, testing_support::Tutorial::Skipped,
                      kSavedAt + std::chrono::hours(2) + seconds(10));
    again.RunFor(2.0);
    const std::optional<AwayReport>& report = Away(again).lastReport();
    ASSERT_TRUE(report);
    // About 10 s are expected; paying the first absence again would give more than 7200.
    EXPECT_LT(report->secondsAway, 20.0) << "only the ten seconds since, not the two hours again";
    int stillEmpty = 0;
    for (const HarvestableObject* tree : again.scene().FindAll<HarvestableObject>())
        stillEmpty += tree->CurrentAmount() == 0;
    // More trees may have been emptied since, but none of the felled ones may be back.
    EXPECT_GE(stillEmpty, emptied);
}

}  // namespace
}  // namespace game
