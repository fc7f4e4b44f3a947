#pragma once

#include <array>
#include <chrono>
#include <optional>

#include "engine/core/FastForward.h"
#include "engine/core/Object.h"
#include "game/core/WorldBehaviour.h"
#include "game/persistence/GameAction.h"

namespace game {

// How long the player was gone and what the village did meanwhile.
struct AwayReport {
    double secondsAway = 0.0;       ///< wall-clock seconds since the game last saved [>= 0]
    double secondsCounted = 0.0;    ///< of them, played forward [0, AwayProgress::kCapSeconds]
    double secondsPlayed = 0.0;     ///< of those, played frame by frame [0, secondsCounted]
    double secondsEstimated = 0.0;  ///< the rest, settled at the rate the played part gathered
    bool capped = false;            ///< the absence was longer than the cap
    bool settled = false;           ///< the village had nothing left to do before the time was up
    std::array<int, 2> gathered{};  ///< units harvested, by ResourceTypeEnum
};

// Progress while the game is closed or in the background: on start, and on a return from a pause
// longer than a minute, the time since the game last saved (capped at eight hours; a clock that
// went backwards or a saved date in the future counts nothing) is played forward. The game itself
// runs on: the same villagers, crowd, trees and reserves, stepped ahead of the player with nothing
// drawn and nobody to buy, build or claim, until the time is up or nothing can change any more
// (every unit stays where it is for a minute while nobody walks, or for three minutes at all). Whatever a run
// too long for its wall-time budget leaves unplayed is settled at the rate it gathered, up to what the
// reserves hold and the trees in reach still give. The whole catch-up is one game action; it is
// reported to analytics and shown in the welcome-back window. The loading cover stays closed
// while it runs.
class AwayProgress : public WorldBehaviour {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr double kCapSeconds = 8.0 * 3600.0;
    // A shorter absence is still played forward, but not worth a window of its own.
    static constexpr double kShortestAbsence = 60.0;
    // Units that stay put this long while nobody walks: the village has nothing left to do.
    static constexpr double kQuietSeconds = 60.0;
    // ... or this long whatever the walkers do: longer than any walk across the largest map, so
    // a villager still walking by then is caught on its way and will not bring anything either.
    static constexpr double kStuckSeconds = 180.0;
    // The step of the frames played while away: a live frame at 30 fps. The villagers' walks and
    // strokes come out as at 60 fps (within 2 % over four minutes, where 0.05 s already drifts by 5).
    static constexpr engine::Micros kStep = 33'333;
    // How long the start may stay behind the cover if the village never stands up.
    static constexpr double kLongestWaitForTheVillage = 10.0;

    double wallBudgetSeconds = 1.2;  ///< wall time the frame-by-frame part may take [> 0]

    void OnCreate() override;
    void OnDestroy() override;
    void WorldAwake(World&) override {}
    void WorldBegin(World& world) override;
    void WorldEnd(World&) override {}
    void OnApplicationPause(bool paused) override;

    // The seconds between a save and now, 0 when the save lies in the future.
    static double SecondsBetween(TimePoint saved, TimePoint now);
    // Plays `secondsAway` forward in the current world, up to the cap, at the end of this frame.
    void CatchUp(double secondsAway);

    bool catchingUp() const { return catchingUp_; }
    // The last absence played forward in this run.
    const std::optional<AwayReport>& lastReport() const { return lastReport_; }

private:
    engine::Routine CatchUpOnceTheVillageStands();
    // Nothing left that can change: checked after every frame played ahead.
    bool Settled();
    void Finish(const engine::FastForwardResult& result);
    // The part of the absence the frames could not play, at the rate they gathered.
    void Estimate(double seconds);
    void ReleaseCover();

    std::optional<double> awayAtStart_;  ///< paid once, when the first world has begun
    std::optional<TimePoint> pausedAt_;
    std::optional<AwayReport> lastReport_;

    bool catchingUp_ = false;
    bool coverHeld_ = false;
    AwayReport running_;
    std::optional<GameAction> action_;  ///< the catch-up's one action, open while it runs
    std::array<int, 2> heldAtStart_{};
    long long heldTotal_ = 0;
    double lastChangeAt_ = 0.0;
};

}  // namespace game
