/*
 * Hands out places in one square RGBA image by filling shelves from left to right and top to
 * bottom. Space is never given back, and the first block is solid white.
 */
#include "engine/render/UiAtlas.h"

#include <algorithm>

namespace engine {

UiAtlas::UiAtlas() : rgba_(static_cast<std::size_t>(kSize) * kSize * 4, 0) {
    constexpr int kWhite = 8;
    const Region white = *Allocate(kWhite, kWhite, 2);
    for (int y = 0; y < white.height; ++y) {
        for (int x = 0; x < white.width; ++x)
            std::fill_n(Pixel(white.x + x, white.y + y), 4, std::uint8_t{255});
    }
    const UvRect uv = Uv(white);
    // The block's middle, so filtered sampling stays on white: with padding 2 it spans 2 to 10,
    // giving pixel 6 each way.
    whiteUv_ = (uv.min + uv.max) * 0.5f;
}

std::optional<UiAtlas::Region> UiAtlas::Allocate(int width, int height, int padding) {
    const int w = width + 2 * padding;
    const int h = height + 2 * padding;
    if (w > kSize)
        return std::nullopt;
    // The row is full: a new shelf starts below the tallest item of this one, padding included.
    if (shelfX_ + w > kSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > kSize)
        return std::nullopt;
    const Region region{shelfX_ + padding, shelfY_ + padding, width, height};
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return region;
}

UvRect UiAtlas::Uv(const Region& region) const {
    const float size = static_cast<float>(kSize);
    return {Vec2(static_cast<float>(region.x), static_cast<float>(region.y)) / size,
            Vec2(static_cast<float>(region.x + region.width), static_cast<float>(region.y + region.height)) /
                size};
}

}  // namespace engine
