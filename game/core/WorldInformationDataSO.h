#pragma once

#include <string>

namespace game {

// How a world presents itself in the world list.
struct WorldInformationDataSO {
    std::string worldName = "Hunting";
    std::string worldVisualBackgroundSprite;  ///< sprite name; empty draws the tab's plain colour

    const std::string& WorldName() const { return worldName; }
    const std::string& WorldVisualBackgroundSprite() const { return worldVisualBackgroundSprite; }
};

// "1.Hunting": the world's place in the game, a full stop and its name.
std::string WorldTitle(int worldIndex, const std::string& worldName);

}  // namespace game
