#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class JsonField;
}

namespace content {

// The colours a world is drawn in: its ground, the leaves of its four kinds of tree, its rock, and
// whether what stands in the cold outside the fire wears snow.
struct WorldPalette {
    engine::Color ground{0.44f, 0.6f, 0.3f};
    // Without leaves of its own a kind keeps the forest's greens, each a shade of its own.
    std::array<std::optional<engine::Color>, 4> leaves{};
    engine::Color rock{0.55f, 0.6f, 0.68f};
    bool snowOutside = true;

    // {"ground": [r, g, b], "leaves": [[r, g, b] x 4], "rock": [r, g, b], "snowOutside": true};
    // every member optional, each colour in [0, 1]. Throws engine::ContentError naming the field.
    static WorldPalette FromJson(const engine::JsonField& json);
    friend bool operator==(const WorldPalette&, const WorldPalette&) = default;
};

// Carries its world's palette on the world's root, for the look to dress the world in.
class WorldPaletteHolder : public engine::Component {
public:
    explicit WorldPaletteHolder(const WorldPalette& palette) : palette(palette) {}
    const WorldPalette palette;
};

}  // namespace content
