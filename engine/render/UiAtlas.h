#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A region of the atlas in texture coordinates (0..1), top-left first.
struct UvRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
};

// The one picture every piece of the interface is drawn from: glyphs, icons and a white patch for
// plain colours, so a whole screen of interface can go out in a single draw call. Lives on the CPU
// until the renderer uploads it; regions are handed out left to right in shelves.
class UiAtlas {
public:
    static constexpr int kSize = 1024;  ///< pixels on each side

    UiAtlas();

    struct Region {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // Space for `width` x `height` pixels with `padding` clear pixels around it (so filtering and
    // mipmaps do not bleed a neighbour in); none when the atlas is full.
    std::optional<Region> Allocate(int width, int height, int padding);

    UvRect Uv(const Region& region) const;
    // The centre of the white patch: where plain colours and shapes sample.
    Vec2 whiteUv() const { return whiteUv_; }

    std::uint8_t* Pixel(int x, int y) { return &rgba_[(static_cast<std::size_t>(y) * kSize + x) * 4]; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

private:
    std::vector<std::uint8_t> rgba_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    Vec2 whiteUv_{0.0f};
};

}  // namespace engine
