/*
 * Aims one focus view at a target, then has CameraTransitionManager blend to it and back. Aiming
 * comes first, so the blend already heads for the right object.
 */
#include "game/camera/FocusCameraManager.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "game/camera/CameraTransitionManager.h"

namespace game {

void FocusCameraManager::OnCreate() {
    ClaimInstance();
}

void FocusCameraManager::OnDestroy() {
    ReleaseInstance();
}

namespace {

// The view keeps following the target after the preview ends, until the next call aims it
// elsewhere.
void Aim(engine::VirtualCamera* camera, engine::Transform& target) {
    if (!camera)
        return;
    camera->follow = engine::Handle<engine::GameObject>(target.gameObject());
    camera->lookAt = engine::Handle<engine::GameObject>(target.gameObject());
}

}  // namespace

// length is the hold alone: 2 takes 3 in all, with a blend of 0.5 on either side.
void FocusCameraManager::ZoomFocus(engine::Transform& target, float length) {
    Aim(_virtualCamera.get(), target);
    if (CameraTransitionManager* transitions = CameraTransitionManager::Instance) {
        transitions->PreviewCameraGoBack(kFocusState, kGameState, kFocusBlend, length);
    }
}

void FocusCameraManager::ZoomFocusAction(engine::Transform& target, float length,
                                         std::function<void()> arrived) {
    Aim(_virtualCamera.get(), target);
    if (CameraTransitionManager* transitions = CameraTransitionManager::Instance) {
        transitions->PreviewCameraGoBack(kFocusState, kGameState, kFocusActionBlend, length,
                                         std::move(arrived));
    } else if (arrived) {
        // With no manager there is no arrival to wait for, so the callback runs at once, before
        // this call returns.
        arrived();
    }
}

}  // namespace game
