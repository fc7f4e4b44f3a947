#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Where the middle of an interface element shows on the screen, pixels; none when it lies on no
// canvas or its canvas cannot say.
inline std::optional<Vec2> ScreenCentreOf(const RectTransform& rect) {
    // One walk up to the canvas gives both the canvas and the corners.
    const RectTransform::Space space = RectTransform::SpaceOf(rect.gameObject());
    if (!space.canvas)
        return std::nullopt;
    const Vec2 a = space.rect.min;
    const Vec2 b = space.rect.max();
    const Vec2 corners[] = {space.toCanvas.Apply(a), space.toCanvas.Apply({b.x, a.y}),
                            space.toCanvas.Apply(b), space.toCanvas.Apply({a.x, b.y})};
    Vec2 centre(0.0f);
    for (const Vec2& corner : corners)
        centre += corner * 0.25f;
    return space.canvas->CanvasToScreen(centre);
}

}  // namespace engine
