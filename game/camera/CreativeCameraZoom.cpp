/*
 * Held keys move a target value, and the z offset follows it, closing part of the gap each frame.
 */
#include "game/camera/CreativeCameraZoom.h"

#include <algorithm>

#include "engine/camera/CameraRig.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace game {

void CreativeCameraZoom::Tick() {
    const engine::Input& input = scene().input();
    const auto dt = static_cast<float>(clock().deltaTime());
    if (input.KeyHeld(zoomKey))
        zOffsetTargetValue += dt * speed;
    if (input.KeyHeld(unzoomKey))
        zOffsetTargetValue -= dt * speed;
    // At 60 frames per second a quarter of the gap closes per frame; the clamp keeps long frames
    // from overshooting.
    zOffsetCurrentValue += (zOffsetTargetValue - zOffsetCurrentValue) * std::clamp(dt * 15.0f, 0.0f, 1.0f);
    if (engine::VirtualCamera* camera = _cameraOffset.get())
        camera->cameraOffset.z = zOffsetCurrentValue;
}

}  // namespace game
