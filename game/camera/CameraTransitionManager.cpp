/*
 * Plays a timed trip to another view and back as a coroutine. The rig's default blend time is
 * replaced for both moves and put back at the end from the value saved in OnCreate.
 */
#include "game/camera/CameraTransitionManager.h"

#include "engine/camera/CameraRig.h"

namespace game {

void CameraTransitionManager::OnCreate() {
    ClaimInstance();
    if (const engine::CameraRig* camera = rig.get())
        defaultBlendTime_ = camera->defaultBlendTime;
}

void CameraTransitionManager::OnDestroy() {
    ReleaseInstance();
}

void CameraTransitionManager::PreviewCameraGoBack(const std::string& targetTrigger,
                                                  const std::string& backTrigger, double blendLength,
                                                  double previewTime, std::function<void()> onArrival) {
    // An interrupted preview never reaches its restoring step, nor its onArrival if that was still
    // due. The saved default is not reread from the rig, so the new preview still restores the
    // right value.
    StopRoutine(running_);
    running_ =
        StartRoutine(Preview(targetTrigger, backTrigger, blendLength, previewTime, std::move(onArrival)));
}

engine::Routine CameraTransitionManager::Preview(std::string targetTrigger, std::string backTrigger,
                                                 double blendLength, double previewTime,
                                                 std::function<void()> onArrival) {
    // The rig is looked up again after each wait, since it may be gone by then.
    if (engine::CameraRig* camera = rig.get()) {
        camera->defaultBlendTime = blendLength;
        camera->SetTrigger(targetTrigger);
    }
    co_await engine::Wait(blendLength);
    if (onArrival)
        onArrival();
    co_await engine::Wait(previewTime);
    if (engine::CameraRig* camera = rig.get())
        camera->SetTrigger(backTrigger);
    co_await engine::Wait(blendLength);
    if (engine::CameraRig* camera = rig.get())
        camera->defaultBlendTime = defaultBlendTime_;
}

}  // namespace game
