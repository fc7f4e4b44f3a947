/*
 * Counts unscaled seconds each tick and calls `quit` once, when the camera is at rest or the wait
 * is over.
 */
#include "app/QuitWhenCameraSettles.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/camera/FocusCameraManager.h"

namespace app {

void QuitWhenCameraSettles::Tick() {
    waited_ += clock().unscaledDeltaTime();
    const engine::Camera* camera = scene().mainCamera();
    const engine::CameraRig* rig = camera ? camera->gameObject().GetComponent<engine::CameraRig>() : nullptr;
    // Without a camera or a rig there is nothing to wait for, which counts as settled.
    const bool settled =
        !rig || (rig->currentState() == game::FocusCameraManager::kGameState && !rig->blending());
    if ((settled || waited_ >= kLongestWait) && quit) {
        quit();
        // Emptied so that later ticks cannot quit again.
        quit = nullptr;
    }
}

}  // namespace app
