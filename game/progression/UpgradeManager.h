#pragma once

#include "engine/core/Component.h"

namespace game {

// The upgrade tracks of one world, in the order their buttons appear.
class UpgradeManager : public engine::Component {
public:
    // Rebuilds the upgrade panel for this world's tracks (loading each track's level).
    void Setup();
    // How many of the world's tracks can be bought right now.
    int CheckUpgradesBuyable() const;
};

}  // namespace game
