#include "engine/ui/Canvas.h"

#include <cmath>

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
