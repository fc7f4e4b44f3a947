// A store that cannot be written while the game runs: the game goes on, says so once, and stops
// saying so when a commit gets through.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsError.h"
#include "game/economy/MoneyManager.h"
#include "game/ui/NoticeBanner.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// The memory store, with a switch that makes every commit fail as a full disk does.
class SwitchableBackend final : public engine::PrefsBackend {
public:
    explicit SwitchableBackend(bool* full) : full_(full) {}
    std::vector<engine::PrefEntry> LoadAll() override { return memory_.LoadAll(); }
    void Apply(const engine::PrefsBatch& batch) override {
        if (*full_)
            throw engine::PrefsError("preference file test: cannot commit: database or disk is full",
                                     "disk full");
        memory_.Apply(batch);
    }

private:
    engine::MemoryPrefsBackend memory_;
    bool* full_;
};

TEST(StoreFailure, TheGamePlaysOnWithAWarningThatGoesWhenTheStoreRecovers) {
    bool full = false;
    auto prefs = std::make_shared<engine::Prefs>(std::make_unique<SwitchableBackend>(&full));
    testing_support::GameHarness game(prefs);
    game.RunFor(3.0);
    NoticeBanner* banner = game.scene().FindFirst<NoticeBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->shownText(), "");

    full = true;
    testing::internal::CaptureStderr();
    game.RunFor(5.0);
    EXPECT_EQ(banner->shownText(), "progress cannot be saved: disk full");
    EXPECT_GT(prefs->pendingChanges(), 0u);
    MoneyManager::Instance->AddMoney(7);  // the game still changes and answers
    EXPECT_EQ(MoneyManager::Instance->balance(), 7);

    full = false;
    game.RunFor(20.0);  // the back-off has passed at least once
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(banner->shownText(), "");
    EXPECT_EQ(prefs->saveProblem(), "");
    EXPECT_NE(told.find("progress cannot be saved: disk full (preference file test"), std::string::npos)
        << told;
    EXPECT_NE(told.find("progress is saved again"), std::string::npos) << told;
    EXPECT_EQ(told.find("disk full", told.find("disk full") + 40), std::string::npos)
        << "told once: " << told;
}

}  // namespace
}  // namespace game
