#pragma once

#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/UiAtlas.h"

namespace engine {

// A colour written as 0xRRGGBB, the way icon designs give them.
inline Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

// One piece of an icon, measured in icon units: (0, 0) top-left, (1, 1) bottom-right.
struct IconPiece {
    enum class Type : std::uint8_t { Circle, Box, Capsule, Polygon, Ring };
    Type type = Type::Circle;
    Vec2 a{0.0f};        ///< centre, or the first end of a capsule
    Vec2 b{0.0f};        ///< half size of a box, or the second end of a capsule
    float r = 0.0f;      ///< radius; corner radius of a box or a polygon
    float angle = 0.0f;  ///< a box's turn, radians clockwise on screen
    float width = 0.0f;  ///< a ring's half thickness
    std::vector<Vec2> points;
    Color color;
    bool rim = true;  ///< part of the silhouette the rim goes around; details on top have none
};

// Builds an icon out of pieces, painted in order over one another.
class Icon {
public:
    Icon& Circle(Vec2 centre, float radius, Color color, bool rim = true) {
        IconPiece piece = Make(IconPiece::Type::Circle, color, rim);
        piece.a = centre;
        piece.r = radius;
        return Add(std::move(piece));
    }
    Icon& Ring(Vec2 centre, float radius, float thickness, Color color, bool rim = true) {
        IconPiece piece = Make(IconPiece::Type::Ring, color, rim);
        piece.a = centre;
        piece.r = radius;
        piece.width = thickness * 0.5f;
        return Add(std::move(piece));
    }
    Icon& Box(Vec2 centre, Vec2 half, float corner, Color color, float degrees = 0.0f, bool rim = true) {
        IconPiece piece = Make(IconPiece::Type::Box, color, rim);
        piece.a = centre;
        piece.b = half;
        piece.r = corner;
        piece.angle = degrees * std::numbers::pi_v<float> / 180.0f;
        return Add(std::move(piece));
    }
    Icon& Capsule(Vec2 from, Vec2 to, float radius, Color color, bool rim = true) {
        IconPiece piece = Make(IconPiece::Type::Capsule, color, rim);
        piece.a = from;
        piece.b = to;
        piece.r = radius;
        return Add(std::move(piece));
    }
    Icon& Polygon(std::vector<Vec2> points, float corner, Color color, bool rim = true) {
        IconPiece piece = Make(IconPiece::Type::Polygon, color, rim);
        piece.points = std::move(points);
        piece.r = corner;
        return Add(std::move(piece));
    }

    // Paints the icon into a square of the atlas, with its rim, smoothed over one pixel.
    void Paint(UiAtlas& atlas, const UiAtlas::Region& region) const;

private:
    static IconPiece Make(IconPiece::Type type, Color color, bool rim) {
        IconPiece piece;
        piece.type = type;
        piece.color = color;
        piece.rim = rim;
        return piece;
    }
    Icon& Add(IconPiece piece) {
        pieces_.push_back(std::move(piece));
        return *this;
    }
    float RimDistance(Vec2 p) const;

    std::vector<IconPiece> pieces_;
};

// One icon of the atlas: the name an Image or a sprite tag gives, and how to draw it.
struct IconDesign {
    std::string name;
    std::function<Icon()> draw;
};

}  // namespace engine
