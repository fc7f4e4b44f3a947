/*
 * Adds speed times the frame's time to one view's orbit angle and wraps the sum, so 359 plus 2
 * becomes 1.
 */
#include "game/camera/AutoOrbitCamera.h"

#include <cmath>

#include "engine/camera/CameraRig.h"

namespace game {

void AutoOrbitCamera::Tick() {
    engine::VirtualCamera* camera = orbital.get();
    if (!camera)
        return;
    camera->orbitDegrees =
        static_cast<float>(std::fmod(camera->orbitDegrees + speed * clock().deltaTime(), 360.0));
}

}  // namespace game
