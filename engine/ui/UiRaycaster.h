#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;

// Finds the element under a screen point. Canvases are searched front first: screen space above
// world space, then higher sort order, then the canvas enabled later. Inside a canvas, children
// lie above their parent and later siblings above earlier ones. An element takes the pointer
// when it is active, has a live raycast-target graphic whose rectangle holds the point, no
// canvas group above it stops raycasts, and no mask above it clips the point away.
class UiRaycaster {
public:
    // Live canvases register themselves.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // The root canvases in the order they are searched, front first; valid until the next call.
    const std::vector<Canvas*>& FrontToBack() const;

    // The topmost element that takes the pointer at `screen`, or null.
    GameObject* Raycast(Vec2 screen) const;

private:
    std::vector<Canvas*> canvases_;  ///< in the order they went live
    mutable std::vector<Canvas*> order_;
};

}  // namespace engine
