/*
 * Asks the scene for 65 frames per second when first ticked.
 */
#include "game/core/DefaultFrameRate.h"

#include "engine/core/Scene.h"

namespace game {

void DefaultFrameRate::OnFirstTick() {
    scene().SetTargetFrameRate(kFrameRate);
}

}  // namespace game
