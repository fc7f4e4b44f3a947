/*
 * Converts points between world and screen, and holds the scene's main camera slot while enabled.
 * World to screen goes through a view-projection matrix that SeenNow caches; screen to world works
 * from the field of view and the transform's axes, with no matrix inverse. The two ways must agree
 * on field of view and aspect, or a picked point would miss what is drawn there.
 */
#include "engine/core/Camera.h"

#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Camera::OnEnable() {
    if (isMain)
        scene().SetMainCamera(this);
}

void Camera::OnDisable() {
    // Another camera may have taken the slot since; it must keep it.
    if (scene().mainCamera() == this)
        scene().SetMainCamera(nullptr);
}

Mat4 Camera::ViewMatrix() const {
    // Our frame is left-handed like the content: +X right, +Y up, +Z forward.
    const Transform& t = transform();
    return glm::lookAtLH(t.position(), t.position() + t.forward(), t.up());
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH(glm::radians(fieldOfView), viewport.x / viewport.y, nearClip, farClip);
}

const Camera::Seen& Camera::SeenNow() const {
    const Transform& t = transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    const Lens lens{position.x, position.y,  position.z, rotation.x, rotation.y, rotation.z,
                    rotation.w, fieldOfView, nearClip,   farClip,    viewport.x, viewport.y};
    // Whatever ViewMatrix or ProjectionMatrix reads has to be in the lens, or a change to it would
    // leave a stale matrix here.
    if (seen_.valid && std::memcmp(seen_.lens.data(), lens.data(), sizeof lens) == 0)
        return seen_;
    seen_.lens = lens;
    seen_.position = position;
    seen_.forward = t.forward();
    seen_.viewProjection = ProjectionMatrix() * ViewMatrix();
    seen_.valid = true;
    return seen_;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Seen& seen = SeenNow();
    const Vec4 clip = seen.viewProjection * Vec4(world, 1.0f);
    const float depth = glm::dot(world - seen.position, seen.forward);
    // The point lies in the camera's own plane, where the divide below has no answer.
    if (clip.w == 0.0f)
        return Vec3(0.0f, 0.0f, depth);
    const Vec3 ndc = Vec3(clip) / clip.w;
    // Screen y grows downward, hence the flip: on a 1080 by 1920 viewport, ndc (0.5, 0.5) lands at
    // (810, 480).
    return Vec3((ndc.x * 0.5f + 0.5f) * viewport.x, (0.5f - ndc.y * 0.5f) * viewport.y, depth);
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Vec3 nearPoint = ScreenToWorldPoint(screen, nearClip);
    // Relies on nearClip > 0; at zero the two points coincide and there is no direction to
    // normalize.
    return Ray{nearPoint, glm::normalize(nearPoint - transform().position())};
}

Vec3 Camera::ScreenToWorldPoint(const Vec2& screen, float depth) const {
    const float ndcX = screen.x / viewport.x * 2.0f - 1.0f;
    const float ndcY = 1.0f - screen.y / viewport.y * 2.0f;
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * viewport.x / viewport.y;
    const Transform& t = transform();
    return t.position() + t.forward() * depth + t.right() * (ndcX * halfWidth * depth) +
           t.up() * (ndcY * halfHeight * depth);
}

}  // namespace engine
