#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Where a sprite lies in the texture it is drawn from, in texture pixels.
struct SpriteFrame {
    Vec2 position{0.0f};  ///< top-left corner
    Vec2 size{0.0f};
    Vec2 textureSize{1.0f};  ///< [> 0]
};

// The sprites the interface can name and where each lies, for materials that draw in a sprite's
// own coordinates. The renderer that owns the texture answers; without one (headless) nothing does.
class SpriteSheet {
public:
    virtual ~SpriteSheet() = default;
    // None for a name without a picture of its own: a shape drawn from its outline, a plain colour,
    // an unknown name.
    virtual std::optional<SpriteFrame> Frame(std::string_view sprite) const = 0;
};

}  // namespace engine
