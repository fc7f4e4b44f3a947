#pragma once

#include <functional>

#include "engine/core/Clock.h"

namespace engine {

// Time the game plays ahead of the player: frames run one after another at a fixed step, with no
// input read and nothing drawn, inside the frame that asked for them. A game catching up on the
// time it was closed asks for one; Scene::fastForwarding() tells its parts nobody is watching.
struct FastForwardRequest {
    Micros step = 16'667;        ///< simulated time per frame [> 0]
    Micros longest = 0;          ///< simulated time to run at most [>= 0]
    double wallSeconds = 1.0;    ///< wall time the run may take before it stops [> 0]
    std::function<bool()> done;  ///< asked after every frame: true ends the run early (optional)
};

// How a fast-forward went.
struct FastForwardResult {
    Micros ran = 0;            ///< simulated time it played
    bool done = false;         ///< ended because `done` said so
    bool outOfTime = false;    ///< ended because its wall time ran out
    double wallSeconds = 0.0;  ///< wall time it took
};

}  // namespace engine
