/*
 * Supplies the game's icons as a list of named drawing functions. Building the list draws nothing:
 * each entry holds a function that, when called, chains shapes onto an Icon and returns it.
 * Coordinates are fractions of the icon's square with y growing downward, and a later shape covers
 * an earlier one, so the order within a chain is part of the picture. A few helpers place points
 * on a circle or build parts such as a flame or a bone, and the designs share one palette.
 */
#include "content/IconDesigns.h"

#include <numbers>
#include <utility>

namespace content {

using engine::Color;
using engine::Hex;
using engine::Icon;
using engine::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

const Color kRim = Hex(0x3b2a22);  ///< the outline colour, for details drawn in it
// The designs read these without capturing them, which works because they live at namespace scope.
// A colour local to one icon has to be made inside its lambda, as the designs run after
// IconDesigns has returned. Changing a shade here changes each icon that uses it: kHandle, for
// one, colours the axe, pickaxe, boots, workbench and house door.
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

// Degrees start at the top and run clockwise on screen, because y grows downward: 0 gives the
// point straight above the centre, 90 the point to its right.
Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
    const float t = degrees * kPi / 180.0f;
    return centre + Vec2(std::sin(t), -std::cos(t)) * radius;
}

// Walks clockwise round the centre, alternating outer and inner radius, so a star has twice as
// many points as tips. Five tips give ten points 36 degrees apart, the first an outer one at the
// top.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int tips) {
    std::vector<Vec2> points;
    for (int i = 0; i < tips * 2; ++i)
        points.push_back(OnCircle(centre, i % 2 == 0 ? outer : inner, 180.0f * static_cast<float>(i) / tips));
    return points;
}

// base is the foot of the flame and size scales offsets and radii together. Each of the two layers
// is a circle with a triangle on top; the triangle's lower corners lie just inside the circle
// (0.247 from its centre against a radius of 0.26), so the two read as one teardrop.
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
    // from and to must differ, since a zero-length vector has no direction to normalize. side is
    // the direction turned by a quarter, which keeps the knobs square to the shaft at any slope.
    const Vec2 along = glm::normalize(to - from);
    const Vec2 side(-along.y, along.x);
    icon.Capsule(from, to, 0.06f, color);
    for (const Vec2 end : {from, to}) {
        // The two knobs sit 0.12 apart with radii of 0.075, so they overlap and leave no gap
        // across the shaft.
        icon.Circle(end + side * 0.06f, 0.075f, color).Circle(end - side * 0.06f, 0.075f, color);
    }
}

}  // namespace

// Each call builds a fresh list in the order below. A new icon needs one more add with a name of
// its own; names are stored as given, with no check for repeats.
std::vector<engine::IconDesign> IconDesigns() {
    std::vector<engine::IconDesign> designs;
    // Takes both arguments by value and moves them into the list, so each entry owns its name and
    // function.
    const auto add = [&](std::string name, std::function<Icon()> design) {
        designs.push_back({std::move(name), std::move(design)});
    };
    add("Wood", [] {
        Icon icon;
        const Vec2 end(0.72f, 0.4f);
        // Box sizes are half extents, and a negative angle lifts the right end. The log's end is
        // therefore at 0.46 + 0.3 * cos 28 = 0.72 across and 0.56 - 0.3 * sin 28 = 0.42 down,
        // which is where the cut face goes; changing the box means moving end too.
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
        // The gold face is smaller and sits 0.04 higher than the dark disc. At the bottom the disc
        // reaches 0.90 and the face 0.84, so a dark rim shows there as the coin's thickness.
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
        // The handle comes first so that the blade covers its upper part.
        icon.Capsule({0.3f, 0.86f}, {0.6f, 0.18f}, 0.055f, kHandle)
            .Polygon({{0.5f, 0.16f}, {0.82f, 0.1f}, {0.88f, 0.42f}, {0.58f, 0.38f}}, 0.03f, kSteel)
            .Capsule({0.83f, 0.14f}, {0.86f, 0.38f}, 0.015f, kWhite, false);
        return icon;
    });
    add("Pickaxe", [] {
        Icon icon;
        // Both arms of the head start at the same point over the handle; the circle drawn last
        // hides the joint.
        icon.Capsule({0.28f, 0.86f}, {0.6f, 0.26f}, 0.055f, kHandle)
            .Capsule({0.6f, 0.2f}, {0.2f, 0.34f}, 0.065f, kSteel)
            .Capsule({0.6f, 0.2f}, {0.86f, 0.5f}, 0.065f, kSteel)
            .Circle({0.6f, 0.22f}, 0.08f, Hex(0x9aa5b1));
        return icon;
    });
    add("Lock", [] {
        Icon icon;
        // The shackle is a full ring reaching down to 0.57. The body, whose top is at 0.43, is
        // drawn over it and leaves just the arch showing.
        icon.Ring({0.5f, 0.38f}, 0.19f, 0.08f, Hex(0x9aa5b1))
            .Box({0.5f, 0.66f}, {0.3f, 0.23f}, 0.07f, kGold)
            .Circle({0.5f, 0.62f}, 0.06f, kRim, false)
            .Capsule({0.5f, 0.62f}, {0.5f, 0.75f}, 0.03f, kRim, false);
        return icon;
    });
    add("Check", [] {
        Icon icon;
        // Both strokes share the point (0.42, 0.74), so their round ends merge into the corner of
        // the tick.
        icon.Capsule({0.2f, 0.52f}, {0.42f, 0.74f}, 0.09f, kGreen)
            .Capsule({0.42f, 0.74f}, {0.8f, 0.28f}, 0.09f, kGreen);
        return icon;
    });
    add("Star", [] {
        Icon icon;
        // The small pale star is shifted 0.04 up and to the left, which makes it a highlight
        // instead of a centred inset.
        icon.Polygon(StarPoints({0.5f, 0.54f}, 0.42f, 0.2f, 5), 0.03f, Hex(0xffc93c))
            .Polygon(StarPoints({0.46f, 0.5f}, 0.16f, 0.08f, 5), 0.01f, Hex(0xffe58a), false);
        return icon;
    });
    add("Arrow", [] {
        Icon icon;
        // The shaft ends at 0.62, past the back of the head at 0.52, so no seam shows between
        // them.
        icon.Box({0.38f, 0.5f}, {0.24f, 0.1f}, 0.05f, kWhite)
            .Polygon({{0.52f, 0.2f}, {0.88f, 0.5f}, {0.52f, 0.8f}}, 0.04f, kWhite);
        return icon;
    });
    // A pointing hand, its finger tip at the top centre: the tutorial's tap.
    add("Hand", [] {
        const Color skin = Hex(0xffd9b3);
        Icon icon;
        // The pointing finger starts at y 0.1 with a radius of 0.085, which puts its tip at about
        // (0.46, 0.015). Moving that capsule moves the spot the hand points at.
        icon.Box({0.52f, 0.9f}, {0.2f, 0.06f}, 0.03f, kSky)
            .Capsule({0.46f, 0.1f}, {0.46f, 0.5f}, 0.085f, skin)
            .Box({0.54f, 0.64f}, {0.2f, 0.18f}, 0.1f, skin)
            .Capsule({0.6f, 0.46f}, {0.6f, 0.56f}, 0.07f, skin)
            .Capsule({0.72f, 0.5f}, {0.72f, 0.6f}, 0.065f, skin)
            .Capsule({0.32f, 0.6f}, {0.22f, 0.48f}, 0.065f, skin);
        return icon;
    });
    add("Alert", [] {
        Icon icon;
        icon.Circle({0.5f, 0.5f}, 0.38f, kRed)
            .Capsule({0.5f, 0.28f}, {0.5f, 0.56f}, 0.055f, kWhite, false)
            .Circle({0.5f, 0.71f}, 0.06f, kWhite, false);
        return icon;
    });
    // With its foot at 0.9 and size 1, the flame's tip is at 0.9 - 0.78 = 0.12, inside the square.
    add("Fire", [] { return Flame({0.5f, 0.9f}, 1.0f); });
    add("Fireplace", [] {
        Icon icon = Flame({0.5f, 0.72f}, 0.82f);
        // The crossed logs go on after the flame so that they hide its foot.
        icon.Capsule({0.18f, 0.86f}, {0.82f, 0.72f}, 0.07f, kBark)
            .Capsule({0.18f, 0.72f}, {0.82f, 0.86f}, 0.07f, kBark);
        return icon;
    });
    add("Gear", [] {
        Icon icon;
        const Vec2 centre(0.5f, 0.5f);
        // Each tooth is turned by the same angle that places it, so it points straight out from
        // the centre: tooth 1 sits at 45 degrees and is turned by 45.
        for (int i = 0; i < 8; ++i)
            icon.Box(OnCircle(centre, 0.3f, 45.0f * static_cast<float>(i)), {0.07f, 0.1f}, 0.03f,
                     Hex(0x8895a7), 45.0f * static_cast<float>(i));
        // The teeth span 0.2 to 0.4 from the centre. The disc of radius 0.3 has to follow them to
        // cover their inner halves.
        icon.Circle(centre, 0.3f, Hex(0x8895a7)).Circle(centre, 0.11f, Hex(0xdde3ea), false);
        return icon;
    });
    add("Globe", [] {
        Icon icon;
        // The land patches stay inside the sphere's radius of 0.38, and the ring drawn last goes
        // over its edge.
        icon.Circle({0.5f, 0.5f}, 0.38f, kSky)
            .Circle({0.4f, 0.38f}, 0.13f, kLeaf, false)
            .Circle({0.3f, 0.46f}, 0.08f, kLeaf, false)
            .Circle({0.62f, 0.64f}, 0.11f, kLeaf, false)
            .Ring({0.5f, 0.5f}, 0.38f, 0.03f, Hex(0x2f7fb8), false);
        return icon;
    });
    add("Map", [] {
        Icon icon;
        // Neighbouring panels share the corners at x 0.38 and 0.62. Move a shared corner in both
        // polygons or the folded sheet comes apart.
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
        // The red disc is 0.07 smaller in radius, which leaves a white border of that width.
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
        // The logs are drawn before the crate, whose top at 0.42 hides the lowest part of the
        // bottom row at 0.44. The upper two sit over the gaps between the lower three.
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
        // The stones come first so that the cart's side, starting at 0.44, covers their lower
        // edges; the wheels come last and overlap its bottom.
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
        // The legs reach up to 0.5, behind the table top that ends at 0.56, so the top must be
        // drawn after them.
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
        // The rails go first and the pickets over them. Each picket is a five-cornered outline
        // with shoulders at 0.26 and its point at 0.14.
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
            // Five petals 72 degrees apart overlap their neighbours, their centres being 0.13
            // apart with radii of 0.08. They leave a small hole in the middle, which the heart
            // then covers.
            for (int i = 0; i < 5; ++i)
                icon.Circle(OnCircle(bloom.centre, 0.11f, 72.0f * static_cast<float>(i)), 0.08f, bloom.petal);
            icon.Circle(bloom.centre, 0.06f, bloom.heart, false);
        }
        return icon;
    });
    add("ToothBones", [] {
        Icon icon;
        const Color bone = Hex(0xf3ebdd);
        // The two bones mirror each other about x 0.5, and the second lies over the first where
        // they cross.
        Bone(icon, {0.22f, 0.26f}, {0.78f, 0.78f}, bone);
        Bone(icon, {0.78f, 0.26f}, {0.22f, 0.78f}, bone);
        return icon;
    });
    add("House", [] {
        Icon icon;
        // The walls start at 0.46, a little above the roof's lower edge at 0.5, so the roof drawn
        // next overlaps them and sticks out 0.1 on either side.
        icon.Box({0.5f, 0.68f}, {0.3f, 0.22f}, 0.03f, kCream)
            .Polygon({{0.5f, 0.12f}, {0.9f, 0.5f}, {0.1f, 0.5f}}, 0.04f, Hex(0xd9573b))
            .Box({0.5f, 0.77f}, {0.08f, 0.13f}, 0.03f, kHandle, 0.0f, false)
            .Box({0.7f, 0.64f}, {0.06f, 0.06f}, 0.01f, kSky, 0.0f, false);
        return icon;
    });
    return designs;
}

}  // namespace content
