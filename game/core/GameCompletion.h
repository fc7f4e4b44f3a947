#pragma once

#include <functional>

#include "game/core/CompletionSubscription.h"
#include "game/core/WorldBehaviour.h"

namespace game {

// Watches the last world: once it is complete, the end-game window opens with the whole time the
// player has spent in the game, once per visit of that world (a later launch shows it again).
class GameCompletion : public WorldBehaviour {
public:
    void WorldAwake(World&) override {}
    void WorldBegin(World& world) override;
    void WorldEnd(World&) override { completion_.Reset(); }

    // Real seconds played over every run; none reads as 0.
    std::function<double()> secondsPlayed;

    bool windowShown() const { return shown_; }

private:
    void Check(const World& world);

    CompletionSubscription completion_;
    bool shown_ = false;
};

}  // namespace game
