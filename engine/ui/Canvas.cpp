#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Canvas::effectiveScale() const {
    if (renderMode == RenderMode::WorldSpace)
        return 1.0f;
    if (!referenceResolution)
        return scaleFactor;
    // Blend in log space, so that a screen twice as wide and half as high keeps scale 1 at 0.5.
    const Vec2 screen = scene().input().screenSize();
    const float byWidth = std::log2(screen.x / referenceResolution->x);
    const float byHeight = std::log2(screen.y / referenceResolution->y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

Rect Canvas::rect() const {
    if (renderMode == RenderMode::ScreenSpace) {
        return Rect{Vec2(0.0f), scene().input().screenSize() / effectiveScale()};
    }
    const auto* own = GetComponent<RectTransform>();
    if (!own)
        return Rect{};
    return Rect{-own->pivot * own->sizeDelta, own->sizeDelta};
}

namespace {

// The box around an element and everything inside it that shows, in canvas units.
void GrowByElements(const Transform& node, Vec2& low, Vec2& high) {
    for (const Transform* child : node.children()) {
        const GameObject& object = child->gameObject();
        if (!object.activeSelf())
            continue;
        if (const auto* rect = object.GetComponent<RectTransform>()) {
            for (const Vec2& corner : rect->CanvasCorners()) {
                low = glm::min(low, corner);
                high = glm::max(high, corner);
            }
        }
        GrowByElements(*child, low, high);
    }
}

// How far an edge pair [low, high] must move to lie inside [0, size] less the margin; the low
// edge wins when both stick out.
float IntoRange(float low, float high, float size, float margin) {
    if (low < margin)
        return margin - low;
    if (high > size - margin)
        return std::max(size - margin - high, margin - low);
    return 0.0f;
}

}  // namespace

Vec3 Canvas::DrawnPosition(const Camera& camera, float marginPixels) const {
    const Vec3 anchor = transform().position();
    if (renderMode != RenderMode::WorldSpace || !keepInView)
        return anchor;
    const Vec2 view = camera.viewport;
    const Transform* parent = transform().parent();
    const Vec3 owner = camera.WorldToScreenPoint(parent ? parent->position() : anchor);
    if (owner.z <= camera.nearClip || owner.x < 0.0f || owner.y < 0.0f || owner.x > view.x ||
        owner.y > view.y)
        return anchor;
    const Vec3 at = camera.WorldToScreenPoint(anchor);
    if (at.z <= camera.nearClip)
        return anchor;
    const Rect own = rect();
    Vec2 low = own.min;
    Vec2 high = own.max();
    GrowByElements(transform(), low, high);
    // The canvas faces the camera at one depth, so a canvas unit is the same number of pixels
    // everywhere on it: canvas x runs along the screen's x, canvas y down the screen.
    const Mat4 projection = camera.ProjectionMatrix();
    const float pixelsPerUnit = 0.5f * view.y * projection[1][1] / at.z;
    const Vec3 scale = transform().lossyScale();
    const Vec2 perCanvasUnit = Vec2(scale.x, scale.y) * pixelsPerUnit;
    const Vec2 screenLow = Vec2(at) + low * perCanvasUnit;
    const Vec2 screenHigh = Vec2(at) + high * perCanvasUnit;
    const Vec2 shift(IntoRange(screenLow.x, screenHigh.x, view.x, marginPixels),
                     IntoRange(screenLow.y, screenHigh.y, view.y, marginPixels));
    if (shift == Vec2(0.0f))
        return anchor;
    const Mat4 viewMatrix = camera.ViewMatrix();
    const Vec3 right(viewMatrix[0][0], viewMatrix[1][0], viewMatrix[2][0]);
    const Vec3 up(viewMatrix[0][1], viewMatrix[1][1], viewMatrix[2][1]);
    return anchor + (right * shift.x - up * shift.y) / pixelsPerUnit;
}

bool Canvas::isRoot() const {
    const Transform* parent = gameObject().transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

std::optional<Vec2> Canvas::ScreenToCanvas(Vec2 screen) const {
    if (renderMode == RenderMode::ScreenSpace)
        return screen / effectiveScale();
    const auto& hook = scene().eventSystem().worldCanvasPoint;
    if (!hook)
        return std::nullopt;
    return hook(*this, screen);
}

std::optional<Vec2> Canvas::CanvasToScreen(Vec2 point) const {
    if (renderMode != RenderMode::ScreenSpace)
        return std::nullopt;
    return point * effectiveScale();
}

void Canvas::OnEnable() {
    scene().eventSystem().raycaster().Register(*this);
}

void Canvas::OnDisable() {
    scene().eventSystem().raycaster().Unregister(*this);
}

}  // namespace engine
