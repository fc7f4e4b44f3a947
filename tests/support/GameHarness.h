#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/services/MemoryAnalyticsService.h"

namespace testing_support {

// Whether a fresh game leads the player through the tutorials or starts as after them.
enum class Tutorial { Skipped, Played };

// The whole game, headless, built from a content directory on an in-memory store: tests advance
// time exactly and read events, counts, texts and stored keys. A second harness on the same store
// is the next launch of the game. Unless a test plays it, the tutorial is switched off, so that a
// test of anything else meets the game as the player does once the tutorial is over.
class GameHarness {
public:
    explicit GameHarness(std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory(),
                         const std::filesystem::path& contentDir = HEARTHOLD_CONTENT_DIR,
                         Tutorial tutorial = Tutorial::Skipped,
                         std::optional<engine::WallClock::TimePoint> now = std::nullopt)
        : prefs_(std::move(prefs)), content_(content::LoadGameContent(contentDir)) {
        content_.skipOnboarding = content_.skipOnboarding || tutorial == Tutorial::Skipped;
        auto analytics = std::make_unique<game::MemoryAnalyticsService>();
        analytics_ = analytics.get();
        // `now` pins the calendar (the date saves are written with) before anything is built.
        if (now)
            engine_.scene().wallClock().Pin(*now);
        engine_.scene().SetPrefs(prefs_.get());
        content::BuildGameScene(engine_.scene(), content_, {"test", std::move(analytics)});
    }

    void RunFor(double seconds) { runner_.RunFor(seconds); }
    void RunFrames(std::uint64_t frames) { runner_.RunFrames(frames); }
    // The application is closed: quit hooks run and the store commits.
    void Quit() { engine_.Quit(); }

    engine::Engine& engine() { return engine_; }
    engine::Scene& scene() { return engine_.scene(); }
    engine::Prefs& prefs() { return *prefs_; }
    const std::shared_ptr<engine::Prefs>& sharedPrefs() const { return prefs_; }
    content::GameContent& content() { return content_; }
    game::MemoryAnalyticsService& analytics() { return *analytics_; }

private:
    std::shared_ptr<engine::Prefs> prefs_;
    content::GameContent content_;
    engine::Engine engine_;
    engine::HeadlessRunner runner_{engine_};
    game::MemoryAnalyticsService* analytics_ = nullptr;
};

}  // namespace testing_support
