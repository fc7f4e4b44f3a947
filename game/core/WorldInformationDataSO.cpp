/*
 * Builds a world's display title, turning the zero-based index into a one-based number.
 */
#include "game/core/WorldInformationDataSO.h"

namespace game {

std::string WorldTitle(int worldIndex, const std::string& worldName) {
    return std::to_string(worldIndex + 1) + "." + worldName;
}

}  // namespace game
