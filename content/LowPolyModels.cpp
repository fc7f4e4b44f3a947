/*
 * Builds the game's low-poly meshes in code, from ground and trees to buildings, villagers and
 * tools. Each function fills its own MeshBuilder, where a colour applies to the shapes that follow
 * until the next SetColor, and returns the built mesh. Faces made by hand also pass a point behind
 * them, or a direction to face, which decides the way they look. Variation comes from a seeded
 * generator, so the same arguments give the same mesh, and adding or reordering draws changes the
 * shapes that come after.
 */
#include "content/LowPolyModels.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/MeshBuilder.h"

namespace content::models {

using engine::Color;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Vec3;

namespace {

constexpr Color kBark{0.42f, 0.27f, 0.16f};
constexpr Color kWood{0.66f, 0.47f, 0.28f};
constexpr Color kPlank{0.78f, 0.6f, 0.38f};
constexpr Color kWall{0.93f, 0.84f, 0.66f};
constexpr Color kRock{0.55f, 0.6f, 0.68f};
constexpr Color kRockDark{0.42f, 0.46f, 0.54f};

// Small deterministic jitter so that a forest of one model does not look stamped.
class Jitter {
public:
    // The multiplication spreads neighbouring seeds far apart, and the added one gives seed 0 a
    // state of 1. A state of zero would never change under the shifts in Next.
    explicit Jitter(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // Advances the state with three xor shifts, then maps its remainder onto the range with both
    // ends included: 0 gives low and 9999 gives high. Each call moves the sequence on, even if its
    // result is dropped.
    float Next(float low, float high) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return low + (high - low) * static_cast<float>(state_ % 10000u) / 9999.0f;
    }

private:
    std::uint32_t state_;
};

// Scales the colour but keeps alpha. Factors above 1 brighten, and nothing is clamped here.
Color Shade(const Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// Builds a gabled roof whose ridge runs along x for the full length. centre is the middle of the
// base, not of the body, and size.y plays no part; height alone sets the ridge and must be
// positive for the inner point to lie inside.
void Roof(MeshBuilder& builder, const Vec3& centre, const Vec3& size, float height) {
    const Vec3 h = size * 0.5f;
    const Vec3 ridgeA = centre + Vec3(-h.x, height, 0.0f);
    const Vec3 ridgeB = centre + Vec3(h.x, height, 0.0f);
    const Vec3 c00 = centre + Vec3(-h.x, 0.0f, -h.z), c10 = centre + Vec3(h.x, 0.0f, -h.z);
    const Vec3 c01 = centre + Vec3(-h.x, 0.0f, h.z), c11 = centre + Vec3(h.x, 0.0f, h.z);
    // Lies within the prism, at 30% of its height, so the slopes and gables can all be turned away
    // from it.
    const Vec3 inside = centre + Vec3(0.0f, height * 0.3f, 0.0f);
    builder.Triangle(c00, c10, ridgeB, inside);
    builder.Triangle(c00, ridgeB, ridgeA, inside);
    builder.Triangle(c01, c11, ridgeB, inside);
    builder.Triangle(c01, ridgeB, ridgeA, inside);
    builder.Triangle(c00, c01, ridgeA, inside);
    builder.Triangle(c10, c11, ridgeB, inside);
    // The underside is given its direction outright and looks straight down, so the eaves are
    // closed when seen from below.
    builder.FacingTriangle(c00, c10, c11, Vec3(0, -1, 0));
    builder.FacingTriangle(c00, c11, c01, Vec3(0, -1, 0));
}

}  // namespace

Mesh GroundDisc(float radius) {
    return GroundDisc(radius, Color{0.44f, 0.6f, 0.3f});
}

// Lays ten rings of forty cells around the origin. The generator has a fixed seed, so the pattern
// of light and dark patches is the same for any radius or colour.
Mesh GroundDisc(float radius, const Color& grass) {
    MeshBuilder builder;
    constexpr int kRings = 10;
    constexpr int kSegments = 40;
    Jitter jitter(7);
    // Facets tilt a little so the sun breaks the ground into patches of light.
    auto point = [&](int ring, int segment) {
        const float r = radius * static_cast<float>(ring) / kRings;
        // The remainder makes segment 40 land exactly on segment 0, which closes the seam. Odd
        // rings are turned by half a segment, 4.5 degrees, so the cells are staggered.
        const float angle = glm::two_pi<float>() * static_cast<float>(segment % kSegments) / kSegments +
                            (ring % 2 ? 0.5f : 0.0f) * glm::two_pi<float>() / kSegments;
        // All forty points of ring 0 are the same spot, so they need one common height or the
        // centre would tear open. The rim is flat too; in between, bumps stay within 0.04 up or
        // down.
        const float height =
            ring == 0 || ring == kRings
                ? 0.0f
                : 0.04f * std::sin(static_cast<float>((segment % kSegments) * 7 + ring * 13));
        return Vec3(std::cos(angle) * r, height, std::sin(angle) * r);
    };
    // A point far under the ground, so that each facet is turned upward.
    const Vec3 below(0.0f, -10.0f, 0.0f);
    for (int ring = 0; ring < kRings; ++ring) {
        for (int s = 0; s < kSegments; ++s) {
            // One draw per cell, so both of its triangles share a tone.
            const float tone = jitter.Next(0.93f, 1.05f);
            builder.SetColor(Shade(grass, tone));
            const Vec3 a = point(ring, s), b = point(ring, s + 1);
            const Vec3 c = point(ring + 1, s), d = point(ring + 1, s + 1);
            builder.Triangle(a, c, d, below);
            // In the innermost ring a and b coincide at the centre, and this second triangle would
            // have no area.
            if (ring > 0)
                builder.Triangle(a, d, b, below);
        }
    }
    return builder.Build();
}

Mesh Tree(std::uint32_t seed) {
    Jitter jitter(seed);
    // Braces make the three draws happen from left to right, so a seed always gives the same
    // green. The overload called next starts its own generator from the same seed and has to skip
    // these three.
    const Color leaves{jitter.Next(0.18f, 0.26f), jitter.Next(0.45f, 0.56f), jitter.Next(0.2f, 0.26f)};
    return Tree(seed, leaves);
}

Mesh Tree(std::uint32_t seed, const Color& leaves) {
    Jitter jitter(seed);
    MeshBuilder builder;
    builder.SetColor(kBark);
    builder.Frustum(Vec3(0.0f), 0.28f, 0.2f, 1.0f, 5);
    // The same draws as the green tree's, so every kind keeps its shape whatever its colour.
    for (int draw = 0; draw < 3; ++draw)
        jitter.Next(0.0f, 1.0f);
    // Three cones are stacked so that they overlap, each starting at 55% of the height of the one
    // below. The bases are at 0.8, 1.625 and 2.34 and the last cone is 1.1 high, so the tree is
    // 3.44 tall. The trunk is 1.0 high and ends inside the lowest cone.
    float base = 0.8f;
    float radius = jitter.Next(1.25f, 1.45f);
    for (int layer = 0; layer < 3; ++layer) {
        // Upper layers are brighter, by factors of 1, 1.12 and 1.24.
        builder.SetColor(Shade(leaves, 1.0f + 0.12f * static_cast<float>(layer)));
        const float height = 1.5f - 0.2f * static_cast<float>(layer);
        builder.Frustum(Vec3(0.0f, base, 0.0f), radius, 0.0f, height, 7, 0.0f);
        base += height * 0.55f;
        radius *= 0.74f;
    }
    return builder.Build();
}

Mesh Stump() {
    MeshBuilder builder;
    builder.SetColor(kBark);
    builder.Frustum(Vec3(0.0f), 0.34f, 0.28f, 0.35f, 6);
    builder.SetColor(kPlank);
    // The pale cut face is a thin disc on top of the bark, slightly narrower than it (0.27 against
    // 0.28), so a dark edge remains.
    builder.Frustum(Vec3(0.0f, 0.35f, 0.0f), 0.27f, 0.27f, 0.02f, 6);
    return builder.Build();
}

Mesh Stone(std::uint32_t seed) {
    return Stone(seed, kRock);
}

Mesh Stone(std::uint32_t seed, const Color& rock) {
    // Takes the ratio of the two standard greys, 0.42 / 0.55 or about 0.76, so that a rock of any
    // colour gets the same contrast between its light and dark facets.
    const Color rockDark = Shade(rock, kRockDark.r / kRock.r);
    Jitter jitter(seed);
    MeshBuilder builder;
    const Vec3 centre(0.0f, 0.45f, 0.0f);
    constexpr int kRings = 4;
    constexpr int kSegments = 7;
    // A ball whose corners are pushed in and out, then split into facets by hand so each face
    // keeps its own light.
    Vec3 corners[kRings + 1][kSegments];
    for (int r = 0; r <= kRings; ++r) {
        const float polar = glm::pi<float>() * static_cast<float>(r) / kRings;
        for (int s = 0; s < kSegments; ++s) {
            const float azimuth = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            // One draw per corner, stored in the table, so the faces that meet at a corner agree
            // on where it is.
            const float bump = jitter.Next(0.8f, 1.15f);
            const Vec3 unit(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                            std::sin(polar) * std::sin(azimuth));
            corners[r][s] = centre + unit * Vec3(0.85f, 0.6f, 0.75f) * bump;
            // Flattens the last row onto the ground, giving the stone a base to stand on. Left
            // alone, those corners would end up between 0.03 and 0.24 below it.
            if (r == kRings)
                corners[r][s].y = 0.0f;
        }
    }
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            // Wraps the last segment round to the first to close the stone.
            const int next = (s + 1) % kSegments;
            // Darkens the cells where row plus segment is a multiple of three, which makes
            // slanting patches. Both triangles of a cell share the colour.
            builder.SetColor((r + s) % 3 == 0 ? rockDark : rock);
            if (r > 0)
                builder.Triangle(corners[r][s], corners[r][next], corners[r + 1][next], centre);
            builder.Triangle(corners[r][s], corners[r + 1][next], corners[r + 1][s], centre);
        }
    }
    return builder.Build();
}

Mesh House(const Color& roof) {
    MeshBuilder builder;
    builder.SetColor(kWall);
    // Boxes take their centre and full size: a centre at 1.0 with a height of 2.0 stands on the
    // ground and ends at 2.0, where the roof starts. The roof is 0.5 longer and deeper, an
    // overhang of 0.25 on each side.
    builder.Box(Vec3(0.0f, 1.0f, 0.0f), Vec3(3.0f, 2.0f, 2.4f));
    builder.SetColor(roof);
    Roof(builder, Vec3(0.0f, 2.0f, 0.0f), Vec3(3.5f, 0.0f, 2.9f), 1.5f);
    builder.SetColor(kBark);
    // The front is the -z side. The wall ends at z -1.2 and the door reaches -1.26, so it stands
    // out by 0.06 and the two surfaces don't fight for the same depth.
    builder.Box(Vec3(0.0f, 0.65f, -1.22f), Vec3(0.7f, 1.3f, 0.08f));
    builder.SetColor(Color{0.55f, 0.75f, 0.9f});
    builder.Box(Vec3(-0.95f, 1.2f, -1.22f), Vec3(0.5f, 0.5f, 0.06f));
    builder.Box(Vec3(0.95f, 1.2f, -1.22f), Vec3(0.5f, 0.5f, 0.06f));
    builder.SetColor(kRockDark);
    // The chimney runs from 2.2 to 3.4. Its foot is hidden under the roof and its top clears the
    // slope, which is about 3.19 high at the chimney's inner side.
    builder.Box(Vec3(0.9f, 2.8f, 0.5f), Vec3(0.4f, 1.2f, 0.4f));
    return builder.Build();
}

Mesh Storehouse(const Color& goods, int level) {
    // Levels outside 1 to 4 are drawn as the nearest end. The upper limit also keeps the crate
    // loop within its table of five, so a fifth level would need another entry there.
    const int grown = std::clamp(level, 1, 4);
    // Widens the footprint by 12% of the first level's for each further level: 1.0, 1.12, 1.24 and
    // 1.36. Heights don't use this factor.
    const float wide = 1.0f + 0.12f * static_cast<float>(grown - 1);
    MeshBuilder builder;
    builder.SetColor(kWood);
    for (const float x : {-1.3f * wide, 1.3f * wide}) {
        for (const float z : {-1.0f * wide, 1.0f * wide})
            builder.Box(Vec3(x, 0.9f, z), Vec3(0.2f, 1.8f, 0.2f));
    }
    builder.SetColor(Color{0.63f, 0.33f, 0.22f});
    Roof(builder, Vec3(0.0f, 1.8f, 0.0f), Vec3(3.2f * wide, 0.0f, 2.6f * wide),
         0.8f + 0.15f * static_cast<float>(grown));
    if (grown >= 3) {
        // A loft under a second, smaller roof.
        builder.SetColor(kPlank);
        builder.Box(Vec3(0.0f, 2.35f, 0.0f), Vec3(1.4f, 0.7f, 1.2f));
        builder.SetColor(Color{0.55f, 0.28f, 0.19f});
        // The base of the small roof climbs with the main ridge and stays 0.1 above it: 3.15 over
        // 3.05 at level 3, and 3.3 over 3.2 at level 4.
        Roof(builder, Vec3(0.0f, 2.7f + 0.15f * static_cast<float>(grown), 0.0f), Vec3(1.8f, 0.0f, 1.5f),
             0.6f);
    }
    builder.SetColor(kPlank);
    builder.Box(Vec3(0.0f, 0.08f, 0.0f), Vec3(2.8f * wide, 0.16f, 2.2f * wide));
    // The pile under the roof grows a crate a level.
    const Vec3 crates[] = {{-0.5f, 0.45f, 0.0f},
                           {0.5f, 0.4f, 0.2f},
                           {0.1f, 0.95f, 0.1f},
                           {-0.9f, 0.4f, -0.6f},
                           {0.9f, 0.4f, -0.6f}};
    // Level 1 shows two crates and level 4 all five, so the order of the table is the order in
    // which the pile grows.
    for (int i = 0; i < grown + 1; ++i) {
        builder.SetColor(Shade(goods, i % 2 ? 0.88f : 1.0f));
        // Positions spread with the wider floor, but the crates keep their size and height.
        builder.Box(crates[i] * Vec3(wide, 1.0f, wide), Vec3(0.8f, 0.55f, 0.8f));
    }
    return builder.Build();
}

// Has just two looks: level 2 and above adds the extras, and anything lower gives the plain bench.
// The level isn't clamped, since it is only compared.
Mesh Workshop(int level) {
    MeshBuilder builder;
    builder.SetColor(kWood);
    builder.Box(Vec3(0.0f, 0.8f, 0.0f), Vec3(2.2f, 0.2f, 1.0f));
    for (const float x : {-0.95f, 0.95f})
        builder.Box(Vec3(x, 0.35f, 0.0f), Vec3(0.2f, 0.7f, 0.8f));
    builder.SetColor(kRockDark);
    builder.Box(Vec3(0.5f, 1.05f, 0.0f), Vec3(0.6f, 0.3f, 0.4f));
    builder.SetColor(kWood);
    for (const float x : {-1.4f, 1.4f})
        builder.Box(Vec3(x, 1.1f, 0.8f), Vec3(0.16f, 2.2f, 0.16f));
    builder.SetColor(Color{0.35f, 0.55f, 0.7f});
    // The posts are 2.2 high and end where this roof begins. Its ridge is at 2.8, which is also
    // the underside of the sign placed at level 2, so changing the roof's height means moving the
    // sign.
    Roof(builder, Vec3(0.0f, 2.2f, 0.3f), Vec3(3.2f, 0.0f, 1.6f), 0.6f);
    if (level >= 2) {
        // A grindstone on its frame and a tool board: the workshop of a village that has grown.
        builder.SetColor(kRock);
        builder.Frustum(Vec3(2.1f, 0.5f, -0.3f), 0.45f, 0.45f, 0.18f, 10);
        builder.SetColor(kWood);
        builder.Box(Vec3(2.1f, 0.3f, -0.3f), Vec3(0.12f, 0.6f, 0.7f));
        builder.SetColor(kPlank);
        builder.Box(Vec3(0.0f, 1.5f, 0.75f), Vec3(2.4f, 1.0f, 0.08f));
        builder.SetColor(Color{0.95f, 0.75f, 0.25f});
        builder.Box(Vec3(0.0f, 2.95f, 0.3f), Vec3(0.5f, 0.3f, 0.3f));  // a sign on the ridge
    }
    return builder.Build();
}

// Sets posts on a circle around the origin and joins each one to the next with two rails. Level 2
// and above gets more posts, taller ones and pointed gold caps.
Mesh Fence(int level) {
    MeshBuilder builder;
    builder.SetColor(kWood);
    const bool tall = level >= 2;
    const int posts = tall ? 14 : 10;
    constexpr float kRadius = 2.5f;
    const float postHeight = tall ? 1.4f : 1.1f;
    for (int i = 0; i < posts; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(posts);
        const Vec3 at(std::cos(angle) * kRadius, 0.0f, std::sin(angle) * kRadius);
        builder.SetColor(kWood);
        builder.Frustum(at, 0.12f, 0.1f, postHeight, 4, 45.0f);
        if (tall) {
            builder.SetColor(Color{0.95f, 0.8f, 0.35f});
            builder.Frustum(at + Vec3(0.0f, postHeight, 0.0f), 0.13f, 0.0f, 0.22f, 4, 45.0f);
        }
        builder.SetColor(kWood);
        // For the last post this is a full turn, which leads back to the first post and closes the
        // ring. The distance between posts follows from their number: about 1.55 with ten and 1.11
        // with fourteen.
        const float nextAngle = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(posts);
        const Vec3 next(std::cos(nextAngle) * kRadius, 0.0f, std::sin(nextAngle) * kRadius);
        const Vec3 middle = (at + next) * 0.5f;
        const float length = glm::length(next - at);
        const Vec3 along = glm::normalize(next - at);
        // A level vector across the rail, 0.05 long. The rail is two upright faces, one on either
        // side of its middle line, with no faces at the top, bottom or ends.
        const Vec3 side = Vec3(-along.z, 0.0f, along.x) * 0.05f;
        for (const float y : {0.45f, 0.85f}) {
            const Vec3 a = middle - along * (length * 0.5f) + Vec3(0, y, 0);
            const Vec3 b = middle + along * (length * 0.5f) + Vec3(0, y, 0);
            const Vec3 lift(0.0f, 0.12f, 0.0f);
            // The reference point lies 0.2 beyond the middle on the opposite side, so this face
            // looks away from it. The second pair of triangles swaps the signs and looks the other
            // way.
            builder.Triangle(a - side, b - side, b - side + lift, middle + Vec3(0, y, 0) + side * 4.0f);
            builder.Triangle(a - side, b - side + lift, a - side + lift,
                             middle + Vec3(0, y, 0) + side * 4.0f);
            builder.Triangle(a + side, b + side, b + side + lift, middle + Vec3(0, y, 0) - side * 4.0f);
            builder.Triangle(a + side, b + side + lift, a + side + lift,
                             middle + Vec3(0, y, 0) - side * 4.0f);
        }
    }
    return builder.Build();
}

// Both stands share the round base and the upright handle; the flag picks the block, the heap
// beside it and the head of the tool.
Mesh ToolStand(bool pickaxe) {
    MeshBuilder builder;
    builder.SetColor(kPlank);
    builder.Frustum(Vec3(0.0f), 1.5f, 1.4f, 0.12f, 8);
    if (pickaxe) {
        // A grey anvil stone with a pickaxe leaning on it, and a heap of broken rock.
        builder.SetColor(kRock);
        builder.Box(Vec3(0.0f, 0.5f, 0.0f), Vec3(1.1f, 0.8f, 0.8f));
        builder.SetColor(kRockDark);
        builder.Box(Vec3(0.0f, 0.95f, 0.0f), Vec3(1.3f, 0.15f, 0.9f));
        for (int i = 0; i < 4; ++i) {
            // The lumps step diagonally, 0.25 along x and 0.1 back along z, so they read as a heap
            // and not a straight row.
            builder.Ball(
                Vec3(-0.9f + 0.25f * static_cast<float>(i), 0.2f, 0.8f - 0.1f * static_cast<float>(i)),
                Vec3(0.2f, 0.16f, 0.18f), 2, 5);
        }
    } else {
        // A round chopping block with split logs stacked beside it.
        builder.SetColor(kBark);
        builder.Frustum(Vec3(0.0f, 0.12f, 0.0f), 0.55f, 0.5f, 0.7f, 8);
        builder.SetColor(kPlank);
        builder.Frustum(Vec3(0.0f, 0.82f, 0.0f), 0.5f, 0.5f, 0.02f, 8);
        builder.SetColor(kWood);
        for (int i = 0; i < 3; ++i)
            builder.Box(
                Vec3(0.95f, 0.25f + 0.22f * static_cast<float>(i), -0.2f + 0.12f * static_cast<float>(i % 2)),
                Vec3(0.3f, 0.2f, 1.2f));
    }
    // The tool itself, big enough to be read from the camera: a handle up from the block.
    const Vec3 top(pickaxe ? 0.2f : -0.1f, 0.85f, 0.0f);
    builder.SetColor(kWood);
    builder.Box(top + Vec3(0.0f, 0.55f, 0.0f), Vec3(0.1f, 1.1f, 0.1f));
    builder.SetColor(Color{0.78f, 0.8f, 0.86f});
    if (pickaxe) {
        // The pickaxe's head sits at the upper end of the handle, 1.1 above its foot. The axe's
        // head is near the foot instead, with its lower edge at 0.875, just over the block.
        builder.Box(top + Vec3(0.0f, 1.1f, 0.0f), Vec3(0.14f, 0.14f, 1.2f));
    } else {
        builder.Box(top + Vec3(0.0f, 0.2f, 0.18f), Vec3(0.07f, 0.35f, 0.36f));
    }
    return builder.Build();
}

Mesh WorkProps() {
    MeshBuilder builder;
    builder.SetColor(kPlank);
    // Each plank is 0.12 higher than the last and shifted by 0.05, so the stack looks laid by
    // hand. The planks are 0.1 thick, leaving a thin gap between them.
    for (int i = 0; i < 4; ++i)
        builder.Box(Vec3(1.9f, 0.08f + 0.12f * static_cast<float>(i), -0.8f + 0.05f * static_cast<float>(i)),
                    Vec3(0.5f, 0.1f, 2.2f));
    builder.SetColor(kWood);
    builder.Box(Vec3(-1.9f, 0.55f, 0.6f), Vec3(1.2f, 0.12f, 0.14f));
    for (const float x : {-2.35f, -1.45f})
        builder.Box(Vec3(x, 0.27f, 0.6f), Vec3(0.12f, 0.55f, 0.5f));
    builder.SetColor(kBark);
    builder.Box(Vec3(-1.7f, 0.7f, 0.6f), Vec3(0.3f, 0.2f, 0.2f));
    return builder.Build();
}

Mesh GrassTuft(std::uint32_t seed) {
    Jitter jitter(seed);
    MeshBuilder builder;
    for (int blade = 0; blade < 3; ++blade) {
        builder.SetColor(Shade(Color{0.38f, 0.62f, 0.26f}, jitter.Next(0.85f, 1.15f)));
        const float angle = jitter.Next(0.0f, glm::two_pi<float>());
        const Vec3 at(std::cos(angle) * 0.15f, 0.0f, std::sin(angle) * 0.15f);
        builder.Frustum(at, 0.08f, 0.0f, jitter.Next(0.3f, 0.5f), 3, 0.0f);
    }
    return builder.Build();
}

Mesh FlowerBed() {
    // The fixed seed gives every flower bed the same layout.
    Jitter jitter(11);
    MeshBuilder builder;
    builder.SetColor(Color{0.45f, 0.32f, 0.2f});
    builder.Frustum(Vec3(0.0f), 1.8f, 1.6f, 0.15f, 8);
    const Color petals[] = {
        {0.95f, 0.45f, 0.55f}, {0.98f, 0.85f, 0.3f}, {0.75f, 0.5f, 0.95f}, {1.0f, 0.97f, 0.9f}};
    for (int i = 0; i < 14; ++i) {
        const float angle = jitter.Next(0.0f, glm::two_pi<float>());
        // Stays below 1.4, inside the soil's upper radius of 1.6, so no flower hangs over the
        // edge. Drawing the distance evenly packs the flowers more closely toward the middle.
        const float r = jitter.Next(0.2f, 1.4f);
        const Vec3 at(std::cos(angle) * r, 0.15f, std::sin(angle) * r);
        builder.SetColor(Color{0.3f, 0.6f, 0.25f});
        // The stem starts on the soil at 0.15 and ends at 0.5. The blossom is centred at 0.57 with
        // a half height of 0.1, so it covers the tip of the stem.
        builder.Frustum(at, 0.05f, 0.04f, 0.35f, 3);
        builder.SetColor(petals[i % 4]);
        builder.Ball(at + Vec3(0.0f, 0.42f, 0.0f), Vec3(0.16f, 0.1f, 0.16f), 2, 5);
    }
    return builder.Build();
}

Mesh Monument() {
    MeshBuilder builder;
    builder.SetColor(kRockDark);
    builder.Frustum(Vec3(0.0f), 1.5f, 1.3f, 0.3f, 6);
    builder.SetColor(Color{0.96f, 0.93f, 0.84f});
    // Two leaning tusks built from short tilted frusta meeting over the middle.
    for (const float side : {-1.0f, 1.0f}) {
        Vec3 at(side * 1.0f, 0.3f, 0.0f);
        float radius = 0.28f;
        for (int piece = 0; piece < 4; ++piece) {
            // Each piece is 0.7 high but the next starts 0.65 up, so they overlap by 0.05. It also
            // begins with the radius this one ended on, which keeps the taper even. The last piece
            // stands 0.34 from the middle and ends at 2.95.
            builder.Frustum(at, radius, radius * 0.8f, 0.7f, 5);
            at += Vec3(-side * 0.22f, 0.65f, 0.0f);
            radius *= 0.8f;
        }
    }
    return builder.Build();
}

Mesh ConstructionSite() {
    MeshBuilder builder;
    builder.SetColor(Color{0.6f, 0.48f, 0.34f});
    builder.Box(Vec3(0.0f, 0.05f, 0.0f), Vec3(3.0f, 0.1f, 3.0f));
    builder.SetColor(kPlank);
    for (int i = 0; i < 4; ++i) {
        // The planks are 0.55 wide and placed 0.7 apart, which leaves gaps of 0.15 where the earth
        // shows. Their underside is at 0.10, exactly on the slab.
        builder.Box(Vec3(-1.05f + 0.7f * static_cast<float>(i), 0.13f, 0.0f), Vec3(0.55f, 0.06f, 2.8f));
    }
    builder.SetColor(kWood);
    for (const float x : {-1.4f, 1.4f}) {
        for (const float z : {-1.4f, 1.4f})
            builder.Frustum(Vec3(x, 0.0f, z), 0.1f, 0.06f, 1.0f, 4, 45.0f);
    }
    builder.SetColor(Color{0.95f, 0.75f, 0.25f});
    for (const float z : {-1.4f, 1.4f})
        builder.Box(Vec3(0.0f, 0.8f, z), Vec3(2.8f, 0.08f, 0.06f));
    return builder.Build();
}

// The stones' centres are as high as their vertical radius, 0.22, so they rest on the ground. With
// nine stones the two tones don't alternate all the way round: the first and last are neighbours
// and both dark.
Mesh FirePit() {
    MeshBuilder builder;
    constexpr int kStones = 9;
    for (int i = 0; i < kStones; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / kStones;
        builder.SetColor(i % 2 ? kRock : kRockDark);
        builder.Ball(Vec3(std::cos(angle) * 1.1f, 0.22f, std::sin(angle) * 1.1f), Vec3(0.3f, 0.22f, 0.28f), 2,
                     5);
    }
    builder.SetColor(kBark);
    builder.Box(Vec3(0.0f, 0.12f, 0.0f), Vec3(1.3f, 0.2f, 0.24f));
    // The upper log starts at 0.16, a little below the top of the lower one at 0.22, so the two
    // look notched together.
    builder.Box(Vec3(0.0f, 0.26f, 0.0f), Vec3(0.24f, 0.2f, 1.3f));
    return builder.Build();
}

// The foot of the flame is at the origin, so scaling the mesh makes it grow upward and leaves its
// base in place.
Mesh Fire() {
    MeshBuilder builder;
    // Narrower, taller layers inside, so the hot yellow tips rise out of the orange.
    const Color flames[] = {{1.0f, 0.38f, 0.08f}, {1.0f, 0.62f, 0.14f}, {1.0f, 0.88f, 0.4f}};
    for (int layer = 0; layer < 3; ++layer) {
        builder.SetColor(flames[layer]);
        // Going inward the radii are 0.55, 0.41 and 0.27 and the heights 1.0, 1.35 and 1.7, so
        // each inner layer pokes out through the one around it.
        const float radius = 0.55f - 0.14f * static_cast<float>(layer);
        const float height = 1.0f + 0.35f * static_cast<float>(layer);
        builder.Frustum(Vec3(0.0f), radius, 0.0f, height, 5, 0.0f);
        // A smaller cone turned by 36 degrees, half the 72 between corners, so that its edges show
        // between those of the first.
        builder.Frustum(Vec3(0.0f), radius * 0.8f, 0.0f, height * 0.8f, 5, 36.0f);
    }
    return builder.Build();
}

Mesh Villager(const Color& clothes) {
    MeshBuilder builder;
    builder.SetColor(clothes);
    // The body is a cylinder from 0.3 to 0.7 closed by a ball of the same radius at each end,
    // which makes a capsule standing on the ground with its top at 1.0.
    builder.Frustum(Vec3(0.0f, 0.3f, 0.0f), 0.3f, 0.3f, 0.4f, 8);
    builder.Ball(Vec3(0.0f, 0.7f, 0.0f), Vec3(0.3f), 3, 8);
    builder.Ball(Vec3(0.0f, 0.3f, 0.0f), Vec3(0.3f), 3, 8);
    builder.SetColor(Color{0.98f, 0.8f, 0.62f});
    builder.Ball(Vec3(0.0f, 1.1f, 0.0f), Vec3(0.24f), 4, 8);
    return builder.Build();
}

Mesh VillagerTrunk(const VillagerLook& look) {
    MeshBuilder builder;
    // The height of the hips above the ground. A VillagerLeg reaches 0.355 below its own origin,
    // so legs hung at this height just touch the ground; change the two together.
    constexpr float kHips = 0.35f;
    builder.SetColor(look.clothes);
    builder.Ball(Vec3(0.0f, kHips + 0.12f, 0.0f), Vec3(0.3f, 0.2f, 0.27f), 3, 8);
    builder.Frustum(Vec3(0.0f, kHips + 0.1f, 0.0f), 0.3f, 0.24f, 0.36f, 8);
    builder.SetColor(Shade(look.clothes, 0.7f));
    // Slightly wider than the body it wraps, or it would be hidden inside.
    builder.Frustum(Vec3(0.0f, kHips + 0.16f, 0.0f), 0.31f, 0.31f, 0.06f, 8);  // belt
    const Vec3 head(0.0f, kHips + 0.72f, 0.0f);
    builder.SetColor(Color{0.98f, 0.8f, 0.62f});
    builder.Ball(head, Vec3(0.25f), 4, 8);
    builder.SetColor(Color{0.2f, 0.15f, 0.12f});
    for (const float side : {-0.09f, 0.09f})
        builder.Box(head + Vec3(side, 0.03f, 0.235f), Vec3(0.05f, 0.07f, 0.03f));  // eyes, facing +z
    builder.SetColor(look.hair);
    // The headwear takes the hair colour set just before, whichever kind is chosen. There is no
    // default case, so a value outside these four leaves the head bare.
    switch (look.headwear) {
        case Headwear::Hair:
            builder.Ball(head + Vec3(0.0f, 0.08f, -0.04f), Vec3(0.26f, 0.2f, 0.25f), 2, 8);
            break;
        case Headwear::StrawHat:
            builder.Frustum(head + Vec3(0.0f, 0.12f, 0.0f), 0.46f, 0.4f, 0.04f, 10);
            builder.Frustum(head + Vec3(0.0f, 0.15f, 0.0f), 0.22f, 0.16f, 0.18f, 8);
            break;
        case Headwear::Hood:
            builder.Frustum(head + Vec3(0.0f, 0.02f, -0.03f), 0.28f, 0.0f, 0.42f, 7);
            break;
        case Headwear::Cap:
            builder.Ball(head + Vec3(0.0f, 0.1f, 0.0f), Vec3(0.26f, 0.16f, 0.26f), 2, 8);
            builder.Box(head + Vec3(0.0f, 0.12f, 0.25f), Vec3(0.3f, 0.03f, 0.18f));
            break;
    }
    return builder.Build();
}

// The origin is the shoulder and the arm hangs down to -0.5, so turning the mesh swings it from
// the shoulder. It takes no look, so the sleeve gets the default Color and nothing particular to
// one villager is built in.
Mesh VillagerArm() {
    MeshBuilder builder;
    builder.SetColor(Color{});
    builder.Frustum(Vec3(0.0f, -0.36f, 0.0f), 0.07f, 0.09f, 0.36f, 6);
    builder.SetColor(Color{0.98f, 0.8f, 0.62f});
    builder.Ball(Vec3(0.0f, -0.42f, 0.0f), Vec3(0.08f), 2, 6);
    return builder.Build();
}

// Hangs from the hip at the origin, like the arm from its shoulder. The boot is shifted toward +z,
// the side the eyes of VillagerTrunk face.
Mesh VillagerLeg() {
    MeshBuilder builder;
    builder.SetColor(Color{});
    builder.Frustum(Vec3(0.0f, -0.3f, 0.0f), 0.09f, 0.1f, 0.3f, 6);
    builder.SetColor(Color{0.35f, 0.24f, 0.16f});
    builder.Box(Vec3(0.0f, -0.31f, 0.05f), Vec3(0.16f, 0.09f, 0.24f));
    return builder.Build();
}

Mesh Axe() {
    MeshBuilder builder;
    builder.SetColor(kWood);
    // The handle runs from 0.1 above the origin down to -0.7, so the origin is the grip and the
    // head is at the far end. Pickaxe uses the same handle, so both tools can be held at the same
    // point.
    builder.Box(Vec3(0.0f, -0.3f, 0.0f), Vec3(0.06f, 0.8f, 0.06f));
    builder.SetColor(Color{0.72f, 0.75f, 0.8f});
    builder.Box(Vec3(0.0f, -0.62f, 0.12f), Vec3(0.04f, 0.22f, 0.2f));
    builder.SetColor(Color{0.9f, 0.92f, 0.95f});
    builder.Box(Vec3(0.0f, -0.62f, 0.23f), Vec3(0.05f, 0.28f, 0.04f));  // the bright edge
    return builder.Build();
}

Mesh Pickaxe() {
    MeshBuilder builder;
    builder.SetColor(kWood);
    builder.Box(Vec3(0.0f, -0.3f, 0.0f), Vec3(0.06f, 0.8f, 0.06f));
    builder.SetColor(Color{0.6f, 0.63f, 0.7f});
    const Vec3 head(0.0f, -0.66f, 0.0f);
    builder.Box(head, Vec3(0.08f, 0.08f, 0.16f));
    builder.Frustum(head + Vec3(0.0f, 0.0f, 0.06f), 0.05f, 0.0f, 0.0f, 4);
    // Two tapering spikes, one either way along z, bent a little toward the handle.
    for (const float side : {-1.0f, 1.0f}) {
        // The tip lies 0.36 out along z and 0.1 higher than the head's middle; up is toward the
        // grip, since the tool hangs down from the origin.
        const Vec3 tip = head + Vec3(0.0f, 0.1f, side * 0.36f);
        // The open root begins 0.06 from the middle, inside the head's half length of 0.08.
        const Vec3 root = head + Vec3(0.0f, 0.0f, side * 0.06f);
        const Vec3 a = root + Vec3(0.04f, 0.04f, 0.0f), b = root + Vec3(-0.04f, 0.04f, 0.0f);
        const Vec3 c = root + Vec3(0.0f, -0.05f, 0.0f);
        const Vec3 inside = root + Vec3(0.0f, 0.0f, side * 0.1f);
        builder.Triangle(a, b, tip, inside);
        builder.Triangle(b, c, tip, inside);
        builder.Triangle(c, a, tip, inside);
    }
    return builder.Build();
}

// Centred on the origin with its longest side exactly 1 along z, so a uniform scale is also the
// chip's length.
Mesh Chip() {
    MeshBuilder builder;
    builder.SetColor(Color{});
    builder.Box(Vec3(0.0f), Vec3(0.35f, 0.2f, 1.0f));
    return builder.Build();
}

// Like Chip but thin and flat, with its longest side of 1 along x.
Mesh Flake() {
    MeshBuilder builder;
    builder.SetColor(Color{});
    builder.Box(Vec3(0.0f), Vec3(1.0f, 0.08f, 0.6f));
    return builder.Build();
}

Mesh Coin() {
    MeshBuilder builder;
    builder.SetColor(Color{0.98f, 0.76f, 0.2f});
    // The coin lies flat with its underside at the origin, not centred on it. The raised middle
    // starts at 0.12, exactly on top of the disc.
    builder.Frustum(Vec3(0.0f), 0.5f, 0.5f, 0.12f, 10);
    builder.SetColor(Color{1.0f, 0.88f, 0.45f});
    builder.Frustum(Vec3(0.0f, 0.12f, 0.0f), 0.34f, 0.3f, 0.03f, 10);
    return builder.Build();
}

Mesh Marker() {
    MeshBuilder builder;
    const Color gold{1.0f, 0.82f, 0.25f};
    // Raised by 0.05, just over the 0.04 that the bumps of GroundDisc can reach, so the ring isn't
    // cut by ground at the same level.
    builder.Ring(Vec3(0.0f, 0.05f, 0.0f), 1.5f, 1.9f, 24, gold, gold);
    builder.SetColor(gold);
    // A chunky arrow pointing down at the ground: a shaft and an upturned cone for its head.
    builder.Box(Vec3(0.0f, 2.6f, 0.0f), Vec3(0.36f, 0.9f, 0.36f));
    // The head's tip. Its wide end is at 2.15, which is also where the shaft ends (2.6 less half
    // of 0.9), so the parts meet without a gap.
    const Vec3 tip(0.0f, 1.4f, 0.0f);
    constexpr int kSides = 6;
    for (int i = 0; i < kSides; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kSides;
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kSides;
        const Vec3 p0(std::cos(a0) * 0.55f, 2.15f, std::sin(a0) * 0.55f);
        const Vec3 p1(std::cos(a1) * 0.55f, 2.15f, std::sin(a1) * 0.55f);
        builder.Triangle(p0, p1, tip, Vec3(0.0f, 1.9f, 0.0f));
        // Closes the wide end of the cone with a face looking up, as the rest of it shows around
        // the narrower shaft.
        builder.FacingTriangle(p0, p1, Vec3(0.0f, 2.15f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
    }
    return builder.Build();
}

// A flat glow of radius 1 that fades through alpha, from 0.32 in the middle to 0.18 at 0.35 and to
// nothing at the rim. It needs a material that blends, or the edge would show as a hard circle.
Mesh LitDisc() {
    MeshBuilder builder;
    const Color warm{1.0f, 0.78f, 0.42f, 0.32f};
    builder.Disc(Vec3(0.0f), 0.35f, 24, warm, Color{1.0f, 0.72f, 0.38f, 0.18f});
    // The inner colour has to match the outer colour of the disc above, or a visible line would
    // appear where they meet.
    builder.Ring(Vec3(0.0f), 0.35f, 1.0f, 24, Color{1.0f, 0.72f, 0.38f, 0.18f},
                 Color{1.0f, 0.7f, 0.4f, 0.0f});
    return builder.Build();
}

Mesh SnowCap(float radius, float height) {
    MeshBuilder builder;
    builder.SetColor(Color{0.96f, 0.97f, 1.0f});
    // Centred on the origin, so the cap rises by height and reaches just as far below; the lower
    // half is meant to sink into whatever it covers.
    builder.Ball(Vec3(0.0f), Vec3(radius, height, radius), 2, 7);
    return builder.Build();
}

}  // namespace content::models
