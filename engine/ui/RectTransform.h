#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Transform;

// The rectangle of an interface element, placed inside its parent's rectangle (the parent in the
// object hierarchy). Interface space runs like the screen: x to the right, y downwards, so anchor
// (0, 0) is the parent's top-left corner and (1, 1) its bottom-right one. Each element's local
// space has its origin at its pivot; the object's Transform adds scale and a turn about the view
// axis around that pivot, which children inherit. Nothing is cached: every query walks up to the
// canvas, so changes anywhere in the chain show at once.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};      ///< fraction of the parent's rectangle [0, 1]
    Vec2 anchorMax{0.5f, 0.5f};      ///< [0, 1], each >= anchorMin
    Vec2 pivot{0.5f, 0.5f};          ///< fraction of its own rectangle [0, 1]
    Vec2 anchoredPosition{0.0f};     ///< the pivot, from the anchors' reference point, parent units
    Vec2 sizeDelta{100.0f, 100.0f};  ///< size beyond the span of the anchors, parent units

    // Corners measured from the anchor corners: offsetMin from anchorMin's corner to the top-left
    // one, offsetMax from anchorMax's corner to the bottom-right one. Setting one keeps the other.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot); }
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // Where the element sits in a parent rectangle: its pivot in parent space, its rectangle in
    // its own local space.
    struct Placement {
        Vec2 pivotInParent{0.0f};
        Rect rect;
    };
    Placement PlaceIn(const Rect& parentRect) const;
    Affine2 LocalToParent(const Rect& parentRect) const;

    // Its rectangle in local space (origin at the pivot).
    Rect rect() const;
    // The root canvas it is drawn on, or null outside any canvas.
    Canvas* canvas() const;
    Affine2 LocalToCanvas() const;
    // Top-left, top-right, bottom-right, bottom-left, in canvas space.
    std::array<Vec2, 4> CanvasCorners() const;

    // A screen point in this element's local space: none outside any canvas, or where the
    // canvas cannot see the point (a world-space canvas without a camera hook).
    std::optional<Vec2> ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // Moves the element so that its pivot lies under a screen point (a hand over a target).
    void SetScreenPosition(Vec2 screen);

    // The element's own scale and turn as the Transform holds them.
    static Affine2 PivotTransform(const Transform& transform, Vec2 pivotInParent);

    // Local space of any object in a canvas: objects without a RectTransform fill their parent.
    struct Space {
        Affine2 toCanvas;
        Rect rect;
        Canvas* canvas = nullptr;  ///< the root canvas, null outside any
    };
    static Space SpaceOf(const GameObject& object);
};

}  // namespace engine
