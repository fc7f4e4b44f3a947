#include "engine/render/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr int kIconPixels = 96;  ///< drawn size of one icon; shown from about 24 px up to 150
constexpr int kIconPadding = 6;
constexpr float kOutline = 0.05f;  ///< the dark rim every icon wears, in icon units
constexpr float kPi = std::numbers::pi_v<float>;

Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

const Color kRim = Hex(0x3b2a22);
const Color kBark = Hex(0x9a5f2c);
const Color kWoodEnd = Hex(0xe6bb7a);
const Color kHandle = Hex(0x8a5a2b);
const Color kSteel = Hex(0xc8d1dc);
const Color kStone = Hex(0x8e9bae);
const Color kStoneLight = Hex(0xb3bfcd);
const Color kGold = Hex(0xf6c343);
const Color kGoldDark = Hex(0xd9971f);
const Color kGreen = Hex(0x5cc45a);
const Color kLeaf = Hex(0x6cbf45);
const Color kRed = Hex(0xe2483c);
const Color kFlame = Hex(0xf28c28);
const Color kFlameCore = Hex(0xffd54d);
const Color kWhite = Hex(0xffffff);
const Color kCream = Hex(0xf4e3c1);
const Color kSky = Hex(0x4aa3df);

// One piece of an icon, measured in icon units: (0, 0) top-left, (1, 1) bottom-right.
struct Piece {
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

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

float PolygonDistance(Vec2 p, const std::vector<Vec2>& points) {
    float d = glm::dot(p - points[0], p - points[0]);
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 e = points[j] - points[i];
        const Vec2 w = p - points[i];
        const Vec2 closest = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(closest, closest));
        const bool up = p.y >= points[i].y;
        const bool down = p.y < points[j].y;
        const bool side = Cross(e, w) > 0.0f;
        if ((up && down && side) || (!up && !down && !side))
            inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float Distance(const Piece& piece, Vec2 p) {
    switch (piece.type) {
        case Piece::Type::Circle:
            return glm::length(p - piece.a) - piece.r;
        case Piece::Type::Ring:
            return std::abs(glm::length(p - piece.a) - piece.r) - piece.width;
        case Piece::Type::Capsule:
            return SegmentDistance(p, piece.a, piece.b) - piece.r;
        case Piece::Type::Box: {
            const float c = std::cos(piece.angle);
            const float s = std::sin(piece.angle);
            const Vec2 d = p - piece.a;
            const Vec2 local{c * d.x + s * d.y, -s * d.x + c * d.y};
            const Vec2 q = glm::abs(local) - piece.b + Vec2(piece.r);
            return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - piece.r;
        }
        case Piece::Type::Polygon:
            return PolygonDistance(p, piece.points) - piece.r;
    }
    return 1.0f;
}

// Builds an icon out of pieces, painted in order over one another.
class Icon {
public:
    Icon& Circle(Vec2 centre, float radius, Color color, bool rim = true) {
        Piece piece = Make(Piece::Type::Circle, color, rim);
        piece.a = centre;
        piece.r = radius;
        return Add(std::move(piece));
    }
    Icon& Ring(Vec2 centre, float radius, float thickness, Color color, bool rim = true) {
        Piece piece = Make(Piece::Type::Ring, color, rim);
        piece.a = centre;
        piece.r = radius;
        piece.width = thickness * 0.5f;
        return Add(std::move(piece));
    }
    Icon& Box(Vec2 centre, Vec2 half, float corner, Color color, float degrees = 0.0f, bool rim = true) {
        Piece piece = Make(Piece::Type::Box, color, rim);
        piece.a = centre;
        piece.b = half;
        piece.r = corner;
        piece.angle = degrees * kPi / 180.0f;
        return Add(std::move(piece));
    }
    Icon& Capsule(Vec2 from, Vec2 to, float radius, Color color, bool rim = true) {
        Piece piece = Make(Piece::Type::Capsule, color, rim);
        piece.a = from;
        piece.b = to;
        piece.r = radius;
        return Add(std::move(piece));
    }
    Icon& Polygon(std::vector<Vec2> points, float corner, Color color, bool rim = true) {
        Piece piece = Make(Piece::Type::Polygon, color, rim);
        piece.points = std::move(points);
        piece.r = corner;
        return Add(std::move(piece));
    }

    // Paints the icon into a square of the atlas, with its rim, smoothed over one pixel.
    void Paint(UiAtlas& atlas, const UiAtlas::Region& region) const {
        const float pixels = static_cast<float>(region.width);
        for (int y = 0; y < region.height; ++y) {
            for (int x = 0; x < region.width; ++x) {
                const Vec2 p((static_cast<float>(x) + 0.5f) / pixels,
                             (static_cast<float>(y) + 0.5f) / pixels);
                Vec4 premultiplied = Over(Vec4(0.0f), kRim, Coverage(RimDistance(p) - kOutline, pixels));
                for (const Piece& piece : pieces_)
                    premultiplied = Over(premultiplied, piece.color, Coverage(Distance(piece, p), pixels));
                std::uint8_t* out = atlas.Pixel(region.x + x, region.y + y);
                const float alpha = premultiplied.w;
                const Vec3 straight = alpha > 0.0f ? Vec3(premultiplied) / alpha : Vec3(0.0f);
                for (int c = 0; c < 3; ++c)
                    out[c] =
                        static_cast<std::uint8_t>(std::lround(std::clamp(straight[c], 0.0f, 1.0f) * 255.0f));
                out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
            }
        }
    }

private:
    static Piece Make(Piece::Type type, Color color, bool rim) {
        Piece piece;
        piece.type = type;
        piece.color = color;
        piece.rim = rim;
        return piece;
    }

    Icon& Add(Piece piece) {
        pieces_.push_back(std::move(piece));
        return *this;
    }

    float RimDistance(Vec2 p) const {
        float d = 1.0f;
        for (const Piece& piece : pieces_) {
            if (piece.rim)
                d = std::min(d, Distance(piece, p));
        }
        return d;
    }

    static float Coverage(float distance, float pixels) {
        return std::clamp(0.5f - distance * pixels, 0.0f, 1.0f);
    }

    static Vec4 Over(Vec4 below, Color color, float coverage) {
        const float a = color.a * coverage;
        return Vec4(Vec3(color.r, color.g, color.b) * a, a) + below * (1.0f - a);
    }

    std::vector<Piece> pieces_;
};

Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
    const float t = degrees * kPi / 180.0f;
    return centre + Vec2(std::sin(t), -std::cos(t)) * radius;
}

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int tips) {
    std::vector<Vec2> points;
    for (int i = 0; i < tips * 2; ++i)
        points.push_back(OnCircle(centre, i % 2 == 0 ? outer : inner, 180.0f * static_cast<float>(i) / tips));
    return points;
}

Icon Flame(Vec2 base, float size) {
    Icon icon;
    const auto at = [&](float x, float y) { return base + Vec2(x, y) * size; };
    icon.Circle(at(0.0f, -0.2f), 0.26f * size, kFlame)
        .Polygon({at(0.0f, -0.78f), at(0.24f, -0.26f), at(-0.24f, -0.26f)}, 0.02f * size, kFlame)
        .Circle(at(0.0f, -0.15f), 0.14f * size, kFlameCore, false)
        .Polygon({at(0.0f, -0.5f), at(0.13f, -0.17f), at(-0.13f, -0.17f)}, 0.01f * size, kFlameCore, false);
    return icon;
}

// One bone: a shaft with two knobs at each end.
void Bone(Icon& icon, Vec2 from, Vec2 to, Color color) {
    const Vec2 along = glm::normalize(to - from);
    const Vec2 side(-along.y, along.x);
    icon.Capsule(from, to, 0.06f, color);
    for (const Vec2 end : {from, to}) {
        icon.Circle(end + side * 0.06f, 0.075f, color).Circle(end - side * 0.06f, 0.075f, color);
    }
}

// Every icon by name. Units: the icon's square, (0, 0) top-left.
std::vector<std::pair<std::string, std::function<Icon()>>> IconDesigns() {
    std::vector<std::pair<std::string, std::function<Icon()>>> designs;
    const auto add = [&](std::string name, std::function<Icon()> design) {
        designs.emplace_back(std::move(name), std::move(design));
    };
    add("Wood", [] {
        Icon icon;
        const Vec2 end(0.72f, 0.4f);
        icon.Box({0.46f, 0.56f}, {0.3f, 0.16f}, 0.1f, kBark, -28.0f)
            .Circle(end, 0.17f, kWoodEnd)
            .Ring(end, 0.085f, 0.03f, Hex(0xb7834a), false)
            .Capsule({0.25f, 0.64f}, {0.45f, 0.54f}, 0.02f, Hex(0x7a4a22), false);
        return icon;
    });
    add("Stone", [] {
        Icon icon;
        icon.Polygon({{0.14f, 0.74f}, {0.26f, 0.36f}, {0.5f, 0.22f}, {0.78f, 0.34f}, {0.88f, 0.72f}}, 0.05f,
                     kStone)
            .Polygon({{0.34f, 0.42f}, {0.5f, 0.32f}, {0.66f, 0.4f}, {0.5f, 0.5f}}, 0.03f, kStoneLight, false)
            .Capsule({0.58f, 0.62f}, {0.72f, 0.56f}, 0.02f, Hex(0x6d7a8c), false);
        return icon;
    });
    add("Coin", [] {
        Icon icon;
        icon.Circle({0.5f, 0.52f}, 0.38f, kGoldDark)
            .Circle({0.5f, 0.48f}, 0.36f, kGold, false)
            .Ring({0.5f, 0.48f}, 0.26f, 0.04f, kGoldDark, false)
            .Box({0.5f, 0.48f}, {0.05f, 0.14f}, 0.04f, kGoldDark, 0.0f, false)
            .Circle({0.38f, 0.34f}, 0.05f, Hex(0xfff2b8), false);
        return icon;
    });
    add("Villager", [] {
        Icon icon;
        icon.Box({0.5f, 0.76f}, {0.27f, 0.2f}, 0.17f, Hex(0x4f8fd6))
            .Circle({0.5f, 0.34f}, 0.19f, Hex(0xf2c19b))
            .Circle({0.43f, 0.34f}, 0.025f, kRim, false)
            .Circle({0.57f, 0.34f}, 0.025f, kRim, false);
        return icon;
    });
    add("Axe", [] {
        Icon icon;
        icon.Capsule({0.3f, 0.86f}, {0.6f, 0.18f}, 0.055f, kHandle)
            .Polygon({{0.5f, 0.16f}, {0.82f, 0.1f}, {0.88f, 0.42f}, {0.58f, 0.38f}}, 0.03f, kSteel)
            .Capsule({0.83f, 0.14f}, {0.86f, 0.38f}, 0.015f, kWhite, false);
        return icon;
    });
    add("Pickaxe", [] {
        Icon icon;
        icon.Capsule({0.28f, 0.86f}, {0.6f, 0.26f}, 0.055f, kHandle)
            .Capsule({0.6f, 0.2f}, {0.2f, 0.34f}, 0.065f, kSteel)
            .Capsule({0.6f, 0.2f}, {0.86f, 0.5f}, 0.065f, kSteel)
            .Circle({0.6f, 0.22f}, 0.08f, Hex(0x9aa5b1));
        return icon;
    });
    add("Lock", [] {
        Icon icon;
        icon.Ring({0.5f, 0.38f}, 0.19f, 0.08f, Hex(0x9aa5b1))
            .Box({0.5f, 0.66f}, {0.3f, 0.23f}, 0.07f, kGold)
            .Circle({0.5f, 0.62f}, 0.06f, kRim, false)
            .Capsule({0.5f, 0.62f}, {0.5f, 0.75f}, 0.03f, kRim, false);
        return icon;
    });
    add("Check", [] {
        Icon icon;
        icon.Capsule({0.2f, 0.52f}, {0.42f, 0.74f}, 0.09f, kGreen)
            .Capsule({0.42f, 0.74f}, {0.8f, 0.28f}, 0.09f, kGreen);
        return icon;
    });
    add("Star", [] {
        Icon icon;
        icon.Polygon(StarPoints({0.5f, 0.54f}, 0.42f, 0.2f, 5), 0.03f, Hex(0xffc93c))
            .Polygon(StarPoints({0.46f, 0.5f}, 0.16f, 0.08f, 5), 0.01f, Hex(0xffe58a), false);
        return icon;
    });
    add("Arrow", [] {
        Icon icon;
        icon.Box({0.38f, 0.5f}, {0.24f, 0.1f}, 0.05f, kWhite)
            .Polygon({{0.52f, 0.2f}, {0.88f, 0.5f}, {0.52f, 0.8f}}, 0.04f, kWhite);
        return icon;
    });
    add("Alert", [] {
        Icon icon;
        icon.Circle({0.5f, 0.5f}, 0.38f, kRed)
            .Capsule({0.5f, 0.28f}, {0.5f, 0.56f}, 0.055f, kWhite, false)
            .Circle({0.5f, 0.71f}, 0.06f, kWhite, false);
        return icon;
    });
    add("Fire", [] { return Flame({0.5f, 0.9f}, 1.0f); });
    add("Fireplace", [] {
        Icon icon = Flame({0.5f, 0.72f}, 0.82f);
        icon.Capsule({0.18f, 0.86f}, {0.82f, 0.72f}, 0.07f, kBark)
            .Capsule({0.18f, 0.72f}, {0.82f, 0.86f}, 0.07f, kBark);
        return icon;
    });
    add("Gear", [] {
        Icon icon;
        const Vec2 centre(0.5f, 0.5f);
        for (int i = 0; i < 8; ++i)
            icon.Box(OnCircle(centre, 0.3f, 45.0f * static_cast<float>(i)), {0.07f, 0.1f}, 0.03f,
                     Hex(0x8895a7), 45.0f * static_cast<float>(i));
        icon.Circle(centre, 0.3f, Hex(0x8895a7)).Circle(centre, 0.11f, Hex(0xdde3ea), false);
        return icon;
    });
    add("Globe", [] {
        Icon icon;
        icon.Circle({0.5f, 0.5f}, 0.38f, kSky)
            .Circle({0.4f, 0.38f}, 0.13f, kLeaf, false)
            .Circle({0.3f, 0.46f}, 0.08f, kLeaf, false)
            .Circle({0.62f, 0.64f}, 0.11f, kLeaf, false)
            .Ring({0.5f, 0.5f}, 0.38f, 0.03f, Hex(0x2f7fb8), false);
        return icon;
    });
    add("Map", [] {
        Icon icon;
        icon.Polygon({{0.12f, 0.24f}, {0.38f, 0.16f}, {0.38f, 0.8f}, {0.12f, 0.88f}}, 0.02f, Hex(0xebd9a6))
            .Polygon({{0.38f, 0.16f}, {0.62f, 0.24f}, {0.62f, 0.88f}, {0.38f, 0.8f}}, 0.02f, Hex(0xd6bf83))
            .Polygon({{0.62f, 0.24f}, {0.88f, 0.16f}, {0.88f, 0.8f}, {0.62f, 0.88f}}, 0.02f, Hex(0xebd9a6))
            .Capsule({0.66f, 0.42f}, {0.8f, 0.56f}, 0.03f, kRed, false)
            .Capsule({0.8f, 0.42f}, {0.66f, 0.56f}, 0.03f, kRed, false)
            .Capsule({0.2f, 0.7f}, {0.5f, 0.5f}, 0.015f, Hex(0x9a7b4a), false);
        return icon;
    });
    add("UpgradeTab", [] {
        Icon icon;
        icon.Circle({0.5f, 0.5f}, 0.4f, kGreen)
            .Polygon({{0.5f, 0.2f}, {0.76f, 0.48f}, {0.24f, 0.48f}}, 0.03f, kWhite, false)
            .Box({0.5f, 0.6f}, {0.09f, 0.16f}, 0.03f, kWhite, 0.0f, false);
        return icon;
    });
    add("RedDot", [] {
        Icon icon;
        icon.Circle({0.5f, 0.5f}, 0.4f, kWhite).Circle({0.5f, 0.5f}, 0.33f, kRed, false);
        return icon;
    });
    add("Boots", [] {
        Icon icon;
        icon.Box({0.42f, 0.42f}, {0.16f, 0.26f}, 0.06f, kHandle)
            .Box({0.54f, 0.72f}, {0.3f, 0.12f}, 0.1f, kHandle)
            .Box({0.54f, 0.84f}, {0.32f, 0.04f}, 0.03f, Hex(0x4e3320), 0.0f, false)
            .Box({0.42f, 0.2f}, {0.18f, 0.05f}, 0.03f, Hex(0xb07a45), 0.0f, false);
        return icon;
    });
    add("Backpack", [] {
        Icon icon;
        icon.Ring({0.5f, 0.24f}, 0.12f, 0.05f, Hex(0x6b4a2a))
            .Box({0.5f, 0.58f}, {0.3f, 0.3f}, 0.12f, Hex(0xd9823b))
            .Box({0.5f, 0.68f}, {0.18f, 0.12f}, 0.05f, Hex(0xb8652a), 0.0f, false)
            .Box({0.5f, 0.42f}, {0.3f, 0.03f}, 0.02f, Hex(0xb8652a), 0.0f, false);
        return icon;
    });
    add("WoodReserve", [] {
        Icon icon;
        for (const float x : {0.3f, 0.5f, 0.7f})
            icon.Circle({x, 0.32f}, 0.12f, kWoodEnd);
        icon.Circle({0.4f, 0.18f}, 0.11f, kWoodEnd).Circle({0.6f, 0.18f}, 0.11f, kWoodEnd);
        icon.Box({0.5f, 0.66f}, {0.36f, 0.24f}, 0.05f, Hex(0xb07a45))
            .Capsule({0.2f, 0.58f}, {0.8f, 0.58f}, 0.015f, Hex(0x7a4a22), false)
            .Capsule({0.2f, 0.74f}, {0.8f, 0.74f}, 0.015f, Hex(0x7a4a22), false);
        return icon;
    });
    add("StoneReserve", [] {
        Icon icon;
        icon.Circle({0.34f, 0.34f}, 0.14f, kStone)
            .Circle({0.6f, 0.3f}, 0.16f, kStoneLight)
            .Circle({0.5f, 0.2f}, 0.1f, kStone);
        icon.Box({0.5f, 0.66f}, {0.36f, 0.22f}, 0.05f, Hex(0x8c6a4a))
            .Capsule({0.2f, 0.66f}, {0.8f, 0.66f}, 0.015f, Hex(0x5e4430), false)
            .Circle({0.28f, 0.9f}, 0.07f, Hex(0x4e3320))
            .Circle({0.72f, 0.9f}, 0.07f, Hex(0x4e3320));
        return icon;
    });
    add("Workbench", [] {
        Icon icon;
        icon.Box({0.26f, 0.7f}, {0.05f, 0.2f}, 0.02f, kHandle)
            .Box({0.74f, 0.7f}, {0.05f, 0.2f}, 0.02f, kHandle)
            .Box({0.5f, 0.48f}, {0.42f, 0.08f}, 0.04f, Hex(0xb07a45))
            .Capsule({0.5f, 0.36f}, {0.68f, 0.14f}, 0.035f, kHandle)
            .Box({0.38f, 0.24f}, {0.1f, 0.07f}, 0.03f, kSteel, 40.0f);
        return icon;
    });
    add("Fence", [] {
        Icon icon;
        const Color wood = Hex(0xc8955b);
        icon.Box({0.5f, 0.46f}, {0.42f, 0.05f}, 0.02f, wood).Box({0.5f, 0.7f}, {0.42f, 0.05f}, 0.02f, wood);
        for (const float x : {0.22f, 0.5f, 0.78f})
            icon.Polygon(
                {{x - 0.08f, 0.88f}, {x - 0.08f, 0.26f}, {x, 0.14f}, {x + 0.08f, 0.26f}, {x + 0.08f, 0.88f}},
                0.02f, wood);
        return icon;
    });
    add("Flowers", [] {
        Icon icon;
        icon.Capsule({0.34f, 0.5f}, {0.4f, 0.88f}, 0.03f, kLeaf)
            .Capsule({0.68f, 0.42f}, {0.6f, 0.88f}, 0.03f, kLeaf);
        icon.Box({0.5f, 0.86f}, {0.28f, 0.06f}, 0.05f, kLeaf);
        struct Bloom {
            Vec2 centre;
            Color petal;
            Color heart;
        };
        for (const Bloom& bloom : {Bloom{{0.32f, 0.4f}, Hex(0xf27aa8), Hex(0xffd54d)},
                                   Bloom{{0.68f, 0.32f}, Hex(0xffd54d), Hex(0xe2483c)}}) {
            for (int i = 0; i < 5; ++i)
                icon.Circle(OnCircle(bloom.centre, 0.11f, 72.0f * static_cast<float>(i)), 0.08f, bloom.petal);
            icon.Circle(bloom.centre, 0.06f, bloom.heart, false);
        }
        return icon;
    });
    add("ToothBones", [] {
        Icon icon;
        const Color bone = Hex(0xf3ebdd);
        Bone(icon, {0.22f, 0.26f}, {0.78f, 0.78f}, bone);
        Bone(icon, {0.78f, 0.26f}, {0.22f, 0.78f}, bone);
        return icon;
    });
    add("House", [] {
        Icon icon;
        icon.Box({0.5f, 0.68f}, {0.3f, 0.22f}, 0.03f, kCream)
            .Polygon({{0.5f, 0.12f}, {0.9f, 0.5f}, {0.1f, 0.5f}}, 0.04f, Hex(0xd9573b))
            .Box({0.5f, 0.77f}, {0.08f, 0.13f}, 0.03f, kHandle, 0.0f, false)
            .Box({0.7f, 0.64f}, {0.06f, 0.06f}, 0.01f, kSky, 0.0f, false);
        return icon;
    });
    return designs;
}

IconAtlas::Shape Look(IconAtlas::Shape::Form form, float radius, bool shadow, Color face) {
    IconAtlas::Shape shape;
    shape.form = form;
    shape.radius = radius;
    shape.shadow = shadow;
    shape.face = face;
    return shape;
}

IconAtlas::Shape Box(float radius, bool shadow, Color face = kWhite) {
    return Look(IconAtlas::Shape::Form::RoundedBox, radius, shadow, face);
}

IconAtlas::Shape Round(bool shadow, Color face = kWhite) {
    return Look(IconAtlas::Shape::Form::Capsule, 0.0f, shadow, face);
}

IconAtlas::Shape Button(Color face, Color lip, bool pressed) {
    IconAtlas::Shape shape = Look(IconAtlas::Shape::Form::Button, 36.0f, true, face);
    shape.lip = lip;
    shape.pressed = pressed;
    return shape;
}

}  // namespace

IconAtlas::IconAtlas(UiAtlas& atlas) {
    plain_.kind = Sprite::Kind::Plain;
    missing_.kind = Sprite::Kind::Missing;
    for (const auto& [name, design] : IconDesigns()) {
        const std::optional<UiAtlas::Region> region = atlas.Allocate(kIconPixels, kIconPixels, kIconPadding);
        if (!region)
            break;  // the atlas is sized for these icons; a full one shows the rest as missing
        design().Paint(atlas, *region);
        Sprite& sprite = sprites_[name];
        sprite.kind = Sprite::Kind::Icon;
        sprite.uv = atlas.Uv(*region);
    }

    const auto shape = [&](const std::string& name, Shape look) {
        Sprite& sprite = sprites_[name];
        sprite.kind = Sprite::Kind::Shape;
        sprite.shape = look;
    };
    shape("Panel", Box(24.0f, true));
    shape("PanelRound", Box(48.0f, true));
    shape("PanelFlat", Box(24.0f, false));
    shape("PanelRoundFlat", Box(48.0f, false));
    shape("Pill", Round(true));
    shape("PillFlat", Round(false));
    shape("Circle", Round(true));
    shape("CircleFlat", Round(false));
    shape("ProgressRing", Look(Shape::Form::Ring, 0.0f, false, Color{0.1f, 0.08f, 0.06f, 0.45f}));
    shape("ProgressFill", Round(false, Hex(0x8ce06a)));

    const std::pair<const char*, std::pair<Color, Color>> buttons[] = {
        {"Green", {Hex(0x6fd156), Hex(0x3e9a36)}}, {"Grey", {Hex(0xb9bec6), Hex(0x7d838c)}},
        {"Blue", {Hex(0x4fa9ef), Hex(0x2a72b8)}},  {"Orange", {Hex(0xffa23d), Hex(0xc96a1c)}},
        {"Red", {Hex(0xf0574b), Hex(0xab2f27)}},   {"Yellow", {Hex(0xffd54d), Hex(0xcf9a1e)}},
        {"White", {Hex(0xfdfaf4), Hex(0xc9bfae)}},
    };
    for (const auto& [colour, look] : buttons) {
        shape(std::string("Button") + colour, Button(look.first, look.second, false));
        shape(std::string("Button") + colour + "Pressed", Button(look.first, look.second, true));
    }
    sprites_["BuyButton"] = sprites_.at("ButtonGreen");
    sprites_["BuyButtonPressed"] = sprites_.at("ButtonGreenPressed");
    sprites_["BuyButtonLocked"] = sprites_.at("ButtonGrey");
    sprites_["BuyButtonLockedPressed"] = sprites_.at("ButtonGreyPressed");
}

const IconAtlas::Sprite& IconAtlas::Find(std::string_view name) const {
    if (name.empty())
        return plain_;
    const auto found = sprites_.find(std::string(name));
    if (found != sprites_.end())
        return found->second;
    if (warned_.insert(std::string(name)).second)
        std::fprintf(stderr, "hearthold: no sprite named \"%.*s\"; drawn as a magenta box\n",
                     static_cast<int>(name.size()), name.data());
    return missing_;
}

}  // namespace engine
