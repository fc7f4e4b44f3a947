/*
 * Builds low-poly solids and flat ground shapes by appending loose triangles to one mesh. Solids
 * go through FacingTriangle, which computes the face's normal and orders the corners to suit a
 * rough outward direction, so callers need not care about winding. Discs and rings go through
 * UpTriangle instead, which fixes the normal upwards and takes a colour for each corner. Solids
 * use the builder's current color_, so it has to be set before the shape is added.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Clamps first, as a value above 1 would wrap round in a byte; 0.5 gives 127.5 and rounds to 128.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// A point on a level circle: angle 0 lies towards +x and a quarter turn towards +z, with height
// added to the centre's y.
Vec3 Around(const Vec3& centre, float radius, float angle, float height) {
    return centre + Vec3(std::cos(angle) * radius, height, std::sin(angle) * radius);
}

}  // namespace

void MeshBuilder::Push(const Vec3& position, const Vec3& normal, const Color& color) {
    mesh_.vertices.push_back(
        {position, normal, {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}});
}

// The normal passed in only picks a side and need not be unit length; the stored one comes from
// the corners. For (0,0,0), (1,0,0), (0,0,1) the cross product points down, so with an upward hint
// the last two corners swap and the normal becomes (0,1,0).
void MeshBuilder::FacingTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& normal) {
    const Vec3 cross = glm::cross(b - a, c - a);
    const float area = glm::length(cross);
    // The length is twice the triangle's area; the test also keeps the division below away from
    // zero.
    if (area <= 1e-8f)
        return;  // a sliver would only light as noise
    const Vec3 faceNormal = cross / area;
    if (glm::dot(faceNormal, normal) >= 0.0f) {
        Push(a, faceNormal, color_);
        Push(b, faceNormal, color_);
        Push(c, faceNormal, color_);
    } else {
        Push(a, -faceNormal, color_);
        Push(c, -faceNormal, color_);
        Push(b, -faceNormal, color_);
    }
}

// Takes the way from inside to the triangle's middle as outward. That holds for convex shapes with
// inside somewhere within them.
void MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& inside) {
    FacingTriangle(a, b, c, (a + b + c) / 3.0f - inside);
}

// A prism, a cut cone or, with a top radius of 0, a full cone, closed at the bottom. Six segments
// give 24 triangles with a top and 12 without. Needs at least three segments to enclose any space.
void MeshBuilder::Frustum(const Vec3& base, float bottomRadius, float topRadius, float height, int segments,
                          float twistDegrees) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    const float twist = glm::radians(twistDegrees);
    // A point on the axis, low enough to lie well within a cone, where the tip is narrow.
    const Vec3 inside = base + Vec3(0.0f, height * 0.3f, 0.0f);
    const Vec3 top = base + Vec3(0.0f, height, 0.0f);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = a0 + step;
        const Vec3 b0 = Around(base, bottomRadius, a0, 0.0f);
        const Vec3 b1 = Around(base, bottomRadius, a1, 0.0f);
        if (topRadius > 0.0f) {
            // Only the top ring is turned. The side quads are then no longer flat, and each of
            // their two triangles gets a normal of its own.
            const Vec3 t0 = Around(base, topRadius, a0 + twist, height);
            const Vec3 t1 = Around(base, topRadius, a1 + twist, height);
            Triangle(b0, b1, t1, inside);
            Triangle(b0, t1, t0, inside);
            FacingTriangle(top, t0, t1, Vec3(0, 1, 0));
        } else {
            Triangle(b0, b1, top, inside);
        }
        FacingTriangle(base, b0, b1, Vec3(0, -1, 0));
    }
}

// Makes each of the six faces from two triangles. For a size of (2, 4, 6), the +x face has its
// first corner at (1, -2, -3) from the centre.
void MeshBuilder::Box(const Vec3& centre, const Vec3& size) {
    const Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            Vec3 normal(0.0f);
            normal[axis] = side;
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            Vec3 corners[4];
            for (int k = 0; k < 4; ++k) {
                Vec3 offset(0.0f);
                offset[axis] = side * h[axis];
                // The corners run round the face as (-,-), (+,-), (+,+), (-,+), so both triangles
                // below share the diagonal from 0 to 2.
                offset[u] = (k == 1 || k == 2 ? 1.0f : -1.0f) * h[u];
                offset[v] = (k >= 2 ? 1.0f : -1.0f) * h[v];
                corners[k] = centre + offset;
            }
            FacingTriangle(corners[0], corners[1], corners[2], normal);
            FacingTriangle(corners[0], corners[2], corners[3], normal);
        }
    }
}

// Rings run from the top pole to the bottom one, and radii scales each axis, so unequal values
// give an ellipsoid. Four rings of six segments make 36 triangles.
void MeshBuilder::Ball(const Vec3& centre, const Vec3& radii, int rings, int segments) {
    const float ringStep = glm::pi<float>() / static_cast<float>(rings);
    const float segmentStep = glm::two_pi<float>() / static_cast<float>(segments);
    auto point = [&](int ring, int segment) {
        const float polar = ringStep * static_cast<float>(ring);
        const float azimuth = segmentStep * static_cast<float>(segment);
        return centre + radii * Vec3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                     std::sin(polar) * std::sin(azimuth));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            // In the first ring a and b both sit on the top pole, so this half of the quad has no
            // area.
            if (r > 0)
                Triangle(a, b, c, centre);
            // Likewise c and d meet at the bottom pole in the last ring.
            if (r < rings - 1)
                Triangle(a, c, d, centre);
        }
    }
}

// Meant for level triangles: the normal is straight up whatever the corners are, and color_ is not
// used.
void MeshBuilder::UpTriangle(const Vec3& a, const Color& ca, const Vec3& b, const Color& cb, const Vec3& c,
                             const Color& cc) {
    const Vec3 up(0.0f, 1.0f, 0.0f);
    Push(a, up, ca);
    // The same winding rule as FacingTriangle; a colour moves together with its corner when two
    // are swapped.
    if (glm::dot(glm::cross(b - a, c - a), up) >= 0.0f) {
        Push(b, up, cb);
        Push(c, up, cc);
    } else {
        Push(c, up, cc);
        Push(b, up, cb);
    }
}

// A fan around the centre, with one colour in the middle and another at the rim; different alphas
// make it fade outwards.
void MeshBuilder::Disc(const Vec3& centre, float radius, int segments, const Color& centreColor,
                       const Color& rimColor) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const Vec3 b0 = Around(centre, radius, step * static_cast<float>(i), 0.0f);
        // Computed the same way as the next slice's b0, so neighbouring slices share an identical
        // corner and leave no gap.
        const Vec3 b1 = Around(centre, radius, step * static_cast<float>(i + 1), 0.0f);
        UpTriangle(centre, centreColor, b0, rimColor, b1, rimColor);
    }
}

// Each segment is a quad split from its inner first corner to its outer second one, with the inner
// colour on the inner edge and the outer colour on the outer.
void MeshBuilder::Ring(const Vec3& centre, float inner, float outer, int segments, const Color& innerColor,
                       const Color& outerColor) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = a0 + step;
        const Vec3 i0 = Around(centre, inner, a0, 0.0f), i1 = Around(centre, inner, a1, 0.0f);
        const Vec3 o0 = Around(centre, outer, a0, 0.0f), o1 = Around(centre, outer, a1, 0.0f);
        UpTriangle(i0, innerColor, o0, outerColor, o1, outerColor);
        UpTriangle(i0, innerColor, o1, outerColor, i1, innerColor);
    }
}

}  // namespace engine
