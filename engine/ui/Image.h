#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"

namespace engine {

// A sprite stretched over the element's rectangle, optionally drawn only in part (a progress
// bar, a cooldown ring). Hits use the whole rectangle, whatever the fill.
class Image : public Graphic {
public:
    enum class FillMethod : std::uint8_t {
        None,        ///< the whole sprite
        Horizontal,  ///< from the left edge
        Vertical,    ///< from the bottom edge
        Radial,      ///< clockwise from twelve o'clock
    };

    std::string sprite;  ///< sprite name; empty draws a plain colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;             ///< shown part when filled [0, 1]
    std::shared_ptr<Material> material;  ///< none: drawn by the interface's own program
};

}  // namespace engine
