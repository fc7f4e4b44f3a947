#pragma once

#include "engine/core/Component.h"

namespace game {

// The frame rate of the first screen, set once that screen is built; the game controller sets
// its own when the game itself is created.
class DefaultFrameRate : public engine::Component {
public:
    static constexpr int kFrameRate = 65;

    void OnFirstTick() override;
};

}  // namespace game
