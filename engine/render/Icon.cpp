/*
 * Rasterises icons from signed distances, measured in icon units and negative inside a piece. For
 * each pixel, Paint lays down the rim, then blends the pieces over it in the order they were
 * added. Distance picks the formula for a piece, Coverage turns the result into an opacity, and
 * Over blends it in premultiplied colour. The pixel goes back to straight alpha only when it is
 * written to the atlas.
 */
#include "engine/render/Icon.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kOutline = 0.05f;  ///< the dark rim every icon wears, in icon units
const Color kRim = Hex(0x3b2a22);

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Projects p onto the line and clamps to the ends: from (0, 0) to (1, 0), the point (2, 0) gives h
// = 1 and a distance of 1. The ends must differ, as their squared distance divides.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign comes
// from counting the edges that a ray towards +x crosses, so either winding and concave outlines
// work. Needs at least one point, and neighbouring points must differ.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& points) {
    float d = glm::dot(p - points[0], p - points[0]);
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 e = points[j] - points[i];
        const Vec2 w = p - points[i];
        const Vec2 closest = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(closest, closest));
        // One end counts as level with p and the other does not, so a corner shared by two edges
        // is not crossed twice.
        const bool up = p.y >= points[i].y;
        const bool down = p.y < points[j].y;
        const bool side = Cross(e, w) > 0.0f;
        if ((up && down && side) || (!up && !down && !side))
            inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float Distance(const IconPiece& piece, Vec2 p) {
    switch (piece.type) {
        case IconPiece::Type::Circle:
            return glm::length(p - piece.a) - piece.r;
        case IconPiece::Type::Ring:
            // With r = 0.3 and width = 0.05, a point 0.32 from the centre gives 0.02 - 0.05 =
            // -0.03, inside the band.
            return std::abs(glm::length(p - piece.a) - piece.r) - piece.width;
        case IconPiece::Type::Capsule:
            return SegmentDistance(p, piece.a, piece.b) - piece.r;
        case IconPiece::Type::Box: {
            const float c = std::cos(piece.angle);
            const float s = std::sin(piece.angle);
            const Vec2 d = p - piece.a;
            // Turns the point back by the box's angle, so the rest can treat the box as upright.
            const Vec2 local{c * d.x + s * d.y, -s * d.x + c * d.y};
            // The box is shrunk by its corner radius, which is given back at the end, so b stays
            // the full half size. For b = (0.3, 0.2) and r = 0.05, the local point (0.35, 0) gives
            // 0.1 - 0.05 = 0.05.
            const Vec2 q = glm::abs(local) - piece.b + Vec2(piece.r);
            return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - piece.r;
        }
        case IconPiece::Type::Polygon:
            // Here the radius is added outside the points, unlike a box's corner: the shape grows
            // by r.
            return PolygonDistance(p, piece.points) - piece.r;
    }
    return 1.0f;
}

// An edge through the pixel's centre covers half; half a pixel further in is full, half a pixel
// out is nothing.
float Coverage(float distance, float pixels) {
    return std::clamp(0.5f - distance * pixels, 0.0f, 1.0f);
}

Vec4 Over(Vec4 below, Color color, float coverage) {
    const float a = color.a * coverage;
    return Vec4(Vec3(color.r, color.g, color.b) * a, a) + below * (1.0f - a);
}

}  // namespace

void Icon::Paint(UiAtlas& atlas, const UiAtlas::Region& region) const {
    const float pixels = static_cast<float>(region.width);
    for (int y = 0; y < region.height; ++y) {
        for (int x = 0; x < region.width; ++x) {
            const Vec2 p((static_cast<float>(x) + 0.5f) / pixels, (static_cast<float>(y) + 0.5f) / pixels);
            // Painted first, so the pieces hide all of it but the band outside them; at 96 pixels
            // that is 4.8 pixels wide.
            Vec4 premultiplied = Over(Vec4(0.0f), kRim, Coverage(RimDistance(p) - kOutline, pixels));
            for (const IconPiece& piece : pieces_)
                premultiplied = Over(premultiplied, piece.color, Coverage(Distance(piece, p), pixels));
            std::uint8_t* out = atlas.Pixel(region.x + x, region.y + y);
            const float alpha = premultiplied.w;
            // Divides the alpha back out; a fully clear pixel has none to divide by and becomes
            // black.
            const Vec3 straight = alpha > 0.0f ? Vec3(premultiplied) / alpha : Vec3(0.0f);
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(straight[c], 0.0f, 1.0f) * 255.0f));
            out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
        }
    }
}

float Icon::RimDistance(Vec2 p) const {
    // An icon without rim pieces keeps this distance of a whole icon, too far off for any rim to
    // show.
    float d = 1.0f;
    for (const IconPiece& piece : pieces_) {
        if (piece.rim)
            d = std::min(d, Distance(piece, p));
    }
    return d;
}

}  // namespace engine
