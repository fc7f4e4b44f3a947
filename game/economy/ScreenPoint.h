#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

// Where an interface element's pivot lies on the screen, in pixels; none outside a screen-space
// canvas, whose points the camera alone can place.
std::optional<engine::Vec2> ScreenPointOf(const engine::RectTransform& element);

}  // namespace game
