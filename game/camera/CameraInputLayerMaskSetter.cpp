/*
 * Copies inputLayerMask to the camera component once; changing the field afterwards does not reach
 * the camera.
 */
#include "game/camera/CameraInputLayerMaskSetter.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"

namespace game {

void CameraInputLayerMaskSetter::OnFirstTick() {
    if (engine::Camera* camera = GetComponent<engine::Camera>())
        camera->eventMask = inputLayerMask;
}

}  // namespace game
