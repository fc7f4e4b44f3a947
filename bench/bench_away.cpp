// The catch-up on eight hours away, from a game saved mid-way through world 1 and one saved late in
// world 3, each played there by the autoplay player once and kept in a store file; every iteration
// opens a copy of it eight hours later. The time is that of the frame the catch-up runs in; a
// normal frame of the same game is the baseline.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/AutoplayPlayer.h"
#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/core/World.h"
#include "game/services/MemoryAnalyticsService.h"
#include "game/villagers/AwayProgress.h"

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;
using TimePoint = engine::WallClock::TimePoint;

const TimePoint kSavedAt = TimePoint(std::chrono::hours(24 * 20000));
constexpr double kGiveUpAfter = 3.0 * 3600.0;  ///< simulated seconds; a stall must not hang the bench

struct Saved {
    int world;         ///< world index the game is saved in
    float completion;  ///< the share of that world built when it is saved
    const char* file;
};

const Saved kMidWorld1{0, 0.5f, "mid-world1.sqlite3"};
const Saved kLateWorld3{2, 0.75f, "late-world3.sqlite3"};

fs::path Scratch() {
    static const fs::path dir = [] {
        fs::path path = fs::temp_directory_path() / ("hearthold-bench-away-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return dir;
}

// The whole game on the store in `file`, its calendar pinned at `now`.
class Game {
public:
    Game(const fs::path& file, TimePoint now)
        : content_(content::LoadGameContent(HEARTHOLD_CONTENT_DIR)),
          prefs_(std::move(engine::Prefs::OpenFile(file).prefs)) {
        engine_.scene().wallClock().Pin(now);
        engine_.scene().SetPrefs(prefs_.get());
        content::BuildGameScene(engine_.scene(), content_,
                                {"bench", std::make_unique<game::MemoryAnalyticsService>()});
    }
    ~Game() { engine_.Quit(); }

    engine::Engine& engine() { return engine_; }
    engine::HeadlessRunner& runner() { return runner_; }

private:
    content::GameContent content_;
    std::unique_ptr<engine::Prefs> prefs_;
    engine::Engine engine_;
    engine::HeadlessRunner runner_{engine_};
};

// A store file of a game the autoplay player has played to `saved`, made once per run.
const fs::path& SavedGame(const Saved& saved) {
    static std::map<const Saved*, fs::path> made;
    if (const auto found = made.find(&saved); found != made.end())
        return found->second;
    const fs::path file = Scratch() / saved.file;
    {
        Game game(file, kSavedAt);
        game.engine().scene().CreateGameObject("Autoplay").AddComponent<app::AutoplayPlayer>();
        const auto there = [&saved] {
            const game::World* world = game::World::Current;
            return world && world->Index() == saved.world &&
                   world->CompletionPercentage() >= saved.completion;
        };
        game.runner().RunUntil(there, kGiveUpAfter);
    }
    return made[&saved] = file;
}

void BM_CatchUpEightHours(benchmark::State& state, const Saved* saved) {
    const fs::path& original = SavedGame(*saved);
    const fs::path copy = Scratch() / "catching-up.sqlite3";
    double played = 0.0, estimated = 0.0, gathered = 0.0, baseline = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* side : {"-wal", "-shm"})
            fs::remove(fs::path(copy.string() + side));
        fs::copy_file(original, copy, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        Game game(copy, kSavedAt + std::chrono::hours(8));
        const game::AwayProgress* away = game.engine().scene().FindFirst<game::AwayProgress>();
        double catchUp = 0.0;
        while (away && !away->lastReport() && game.engine().clock().unscaledTime() < 20.0) {
            const auto start = Steady::now();
            game.runner().RunFrames(1);
            catchUp = std::chrono::duration<double>(Steady::now() - start).count();
        }
        const auto start = Steady::now();
        game.runner().RunFrames(1);
        baseline = std::chrono::duration<double>(Steady::now() - start).count();
        state.SetIterationTime(catchUp);
        if (away && away->lastReport()) {
            played = away->lastReport()->secondsPlayed;
            estimated = away->lastReport()->secondsEstimated;
            gathered = away->lastReport()->gathered[0] + away->lastReport()->gathered[1];
        }
    }
    state.counters["played_s"] = played;
    state.counters["estimated_s"] = estimated;
    state.counters["gathered"] = gathered;
    state.counters["frame_after_ms"] = baseline * 1000.0;
}
BENCHMARK_CAPTURE(BM_CatchUpEightHours, mid_world1, &kMidWorld1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_CatchUpEightHours, late_world3, &kLateWorld3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
