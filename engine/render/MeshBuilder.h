#pragma once

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// Builds flat-shaded meshes out of simple solids. Winding follows the face: each triangle is
// turned so that its normal points away from the solid's centre, which keeps back-face culling
// right without the callers caring about corner order.
class MeshBuilder {
public:
    void SetColor(const Color& color) { color_ = color; }

    // `inside` is any point the face looks away from.
    void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& inside);
    // A triangle that faces `normal` whatever its corner order.
    void FacingTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& normal);
    // A cone, or a frustum when `topRadius` > 0, standing on `base`; `segments` sides [>= 3].
    void Frustum(const Vec3& base, float bottomRadius, float topRadius, float height, int segments,
                 float twistDegrees = 0.0f);
    void Box(const Vec3& centre, const Vec3& size);
    // A ball cut into `rings` bands of `segments` facets [rings >= 2, segments >= 3].
    void Ball(const Vec3& centre, const Vec3& radii, int rings, int segments);
    // A flat disc facing up, brighter (or more opaque) at the centre when the colours differ.
    void Disc(const Vec3& centre, float radius, int segments, const Color& centreColor,
              const Color& rimColor);
    // A flat ring facing up between two radii [0 < inner < outer], its colour blending across.
    void Ring(const Vec3& centre, float inner, float outer, int segments, const Color& innerColor,
              const Color& outerColor);

    Mesh Build() { return std::move(mesh_); }

private:
    void Push(const Vec3& position, const Vec3& normal, const Color& color);
    // Pushes a triangle facing up, whatever its corner order.
    void UpTriangle(const Vec3& a, const Color& ca, const Vec3& b, const Color& cb, const Vec3& c,
                    const Color& cc);

    Mesh mesh_;
    Color color_;
};

}  // namespace engine
