/*
 * Maps an element's local origin into canvas space and from there to the screen, giving nullopt
 * when the element has no canvas.
 */
#include "game/economy/ScreenPoint.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

std::optional<engine::Vec2> ScreenPointOf(const engine::RectTransform& element) {
    const engine::Canvas* canvas = element.canvas();
    if (!canvas)
        return std::nullopt;
    return canvas->CanvasToScreen(element.LocalToCanvas().Apply(engine::Vec2(0.0f)));
}

}  // namespace game
