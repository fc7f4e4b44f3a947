#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Where the middle of an interface element shows on the screen, pixels; none when it lies on no
// canvas or its canvas cannot say.
inline std::optional<Vec2> ScreenCentreOf(const RectTransform& rect) {
    const Canvas* canvas = rect.canvas();
    if (!canvas)
        return std::nullopt;
    Vec2 centre(0.0f);
    for (const Vec2& corner : rect.CanvasCorners())
        centre += corner * 0.25f;
    return canvas->CanvasToScreen(centre);
}

}  // namespace engine
