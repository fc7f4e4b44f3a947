/*
 * Poses the rig's own transform in each late tick from the virtual camera of the current state.
 * SetTrigger freezes the pose shown at that moment as the start of a blend, and LateTick moves
 * from there to the new camera's pose. That pose is evaluated afresh every frame, so a blend ends
 * on a moving target without a jump.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

namespace engine {

VirtualCamera::Pose VirtualCamera::Evaluate() const {
    Pose pose;
    const GameObject* followed = follow.get();
    const Quat orbit = glm::angleAxis(glm::radians(orbitDegrees), Vec3(0.0f, 1.0f, 0.0f));
    // The orbit turns the offset about the world's vertical: (0, 20, -16) at 90 degrees becomes
    // (-16, 20, 0).
    pose.position =
        followed ? followed->transform().position() + orbit * followOffset : transform().position();
    if (const GameObject* target = lookAt.get()) {
        const Vec3 toward = target->transform().position() - pose.position;
        // A target within 0.0001 units gives no usable direction, and normalizing a zero vector
        // would yield NaN.
        pose.rotation = glm::dot(toward, toward) > 1e-8f
                            ? glm::quatLookAtLH(glm::normalize(toward), Vec3(0, 1, 0))
                            : fixedRotation;
    } else {
        pose.rotation = fixedRotation;
    }
    pose.position += pose.rotation * cameraOffset;
    return pose;
}

VirtualCamera* CameraRig::Find(const std::string& name) const {
    for (const State& state : states) {
        if (state.name == name)
            return state.camera.get();
    }
    return nullptr;
}

void CameraRig::OnFirstTick() {
    if (current_.empty() && !states.empty())
        current_ = states.front().name;
    if (const VirtualCamera* camera = Find(current_))
        Apply(camera->Evaluate());
}

void CameraRig::SetTrigger(const std::string& state) {
    if (!Find(state) || state == current_)
        return;
    // Taken from the transform, not from the old state, so a trigger in mid-blend carries on from
    // where the camera is.
    from_ = {transform().position(), transform().rotation()};
    current_ = state;
    blendLength_ = defaultBlendTime;
    blendLeft_ = defaultBlendTime;
}

void CameraRig::LateTick() {
    const VirtualCamera* camera = Find(current_);
    if (!camera)
        return;
    const VirtualCamera::Pose target = camera->Evaluate();
    if (blendLeft_ <= 0.0 || blendLength_ <= 0.0) {
        Apply(target);
        return;
    }
    blendLeft_ = std::max(0.0, blendLeft_ - clock().deltaTime());
    // With 0.125 s left of 0.5 s, progress is 0.75 before easing.
    const float t = Evaluate(Ease::InOutSine, static_cast<float>(1.0 - blendLeft_ / blendLength_));
    Apply({glm::mix(from_.position, target.position, t), glm::slerp(from_.rotation, target.rotation, t)});
}

void CameraRig::Apply(const VirtualCamera::Pose& pose) {
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
}

}  // namespace engine
