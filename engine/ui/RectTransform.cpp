/*
 * Works out where an element lies by resolving anchors, pivot and the transforms of its ancestors
 * down from the root canvas. SpaceOf does this for the public queries, recomputing the whole
 * parent chain on each call with nothing cached, so results follow any change at once but cost
 * grows with depth. An element's local space has its origin at the pivot, and toCanvas leads from
 * there to the canvas.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::SetOffsetMin(Vec2 offset) {
    const Vec2 change = offset - offsetMin();
    sizeDelta -= change;
    // Keeps the opposite edge still: with pivot 0.5, raising the offset by 10 shrinks the size by
    // 10 and moves the pivot by 5.
    anchoredPosition += change * (Vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

// Anchors 0 to 1 in a parent 400 wide with sizeDelta -40 give a width of 360; equal anchors make
// sizeDelta the size itself. A negative result is clamped to zero.
RectTransform::Placement RectTransform::PlaceIn(const Rect& parentRect) const {
    const Vec2 span = parentRect.size * (anchorMax - anchorMin);
    const Vec2 size = glm::max(span + sizeDelta, Vec2(0.0f));
    const Vec2 reference = parentRect.min + parentRect.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    return {reference + anchoredPosition, Rect{-pivot * size, size}};
}

Affine2 RectTransform::PivotTransform(const Transform& transform, Vec2 pivotInParent) {
    const Vec3& scale = transform.localScale();
    Vec2 turn{1.0f, 0.0f};
    if (transform.localRotation() != kIdentityRotation) {
        // Only the turn about the view axis shows on a flat interface: where the x axis points.
        const Vec3 xAxis = transform.localRotation() * Vec3(1.0f, 0.0f, 0.0f);
        const float length = std::hypot(xAxis.x, xAxis.y);
        // Zero when the x axis points straight along the view; the element is then left unturned
        // rather than divided by zero.
        if (length > 0.0f)
            turn = Vec2(xAxis.x, xAxis.y) / length;
    }
    return Affine2::Place(pivotInParent, turn, Vec2(scale.x, scale.y));
}

Affine2 RectTransform::LocalToParent(const Rect& parentRect) const {
    return PivotTransform(gameObject().transform(), PlaceIn(parentRect).pivotInParent);
}

// Recurses to the top first, then places one level on the way back. A canvas found below the root
// is treated like any other element.
RectTransform::Space RectTransform::SpaceOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    Space above = parent ? SpaceOf(parent->gameObject()) : Space{};
    if (!above.canvas) {
        // The topmost canvas is the root; objects above it have no interface space.
        if (auto* root = object.GetComponent<Canvas>())
            return {Affine2{}, root->rect(), root};
        above.rect = Rect{};
    }
    const auto* own = object.GetComponent<RectTransform>();
    // A plain object in between passes its parent's space on, and its own position, turn and scale
    // are ignored.
    if (!own)
        return above;
    const Placement placement = own->PlaceIn(above.rect);
    // Applied right to left: local to parent first, then parent to canvas.
    return {above.toCanvas * PivotTransform(object.transform(), placement.pivotInParent), placement.rect,
            above.canvas};
}

Rect RectTransform::rect() const {
    return SpaceOf(gameObject()).rect;
}

Canvas* RectTransform::canvas() const {
    return SpaceOf(gameObject()).canvas;
}

Affine2 RectTransform::LocalToCanvas() const {
    return SpaceOf(gameObject()).toCanvas;
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
    const Space space = SpaceOf(gameObject());
    const Vec2 a = space.rect.min;
    const Vec2 b = space.rect.max();
    return {space.toCanvas.Apply(a), space.toCanvas.Apply({b.x, a.y}), space.toCanvas.Apply(b),
            space.toCanvas.Apply({a.x, b.y})};
}

// Empty without a canvas, when the screen point has no place on it, or when the transform cannot
// be inverted, as with a zero scale.
std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screen) const {
    const Space space = SpaceOf(gameObject());
    if (!space.canvas)
        return std::nullopt;
    const std::optional<Vec2> onCanvas = space.canvas->ScreenToCanvas(screen);
    const std::optional<Affine2> fromCanvas = space.toCanvas.Inverse();
    if (!onCanvas || !fromCanvas)
        return std::nullopt;
    return fromCanvas->Apply(*onCanvas);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const std::optional<Vec2> local = ScreenToLocal(screen);
    return local && rect().Contains(*local);
}

void RectTransform::SetScreenPosition(Vec2 screen) {
    const Transform* parent = gameObject().transform().parent();
    if (!parent)
        return;
    const Space above = SpaceOf(parent->gameObject());
    if (!above.canvas)
        return;
    const std::optional<Vec2> onCanvas = above.canvas->ScreenToCanvas(screen);
    const std::optional<Affine2> fromCanvas = above.toCanvas.Inverse();
    if (!onCanvas || !fromCanvas)
        return;
    // The pivot follows anchoredPosition one to one, so adding the gap is enough: from (100, 50)
    // to a target of (130, 40) adds (30, -10).
    anchoredPosition += fromCanvas->Apply(*onCanvas) - PlaceIn(above.rect).pivotInParent;
}

}  // namespace engine
