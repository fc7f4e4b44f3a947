/*
 * Checks that the solids a mesh builder makes have normals pointing away from their middle, and
 * that triangles without area are left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

TEST(MeshBuilder, ClosedSolidsFaceOutward) {
    MeshBuilder builder;
    builder.Box(Vec3(1.0f, 2.0f, 3.0f), Vec3(2.0f));
    builder.Ball(Vec3(-4.0f, 0.0f, 0.0f), Vec3(1.0f, 2.0f, 1.0f), 4, 6);
    builder.Frustum(Vec3(4.0f, 0.0f, 0.0f), 1.0f, 0.5f, 2.0f, 5);
    const Mesh mesh = builder.Build();
    const Vec3 centres[] = {{1.0f, 2.0f, 3.0f}, {-4.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 0.0f}};
    // Vertices are not shared: each three in a row are one triangle.
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
        const Vec3 middle =
            (mesh.vertices[i].position + mesh.vertices[i + 1].position + mesh.vertices[i + 2].position) /
            3.0f;
        // The solids stand well apart, so the nearest centre is that of the triangle's own solid.
        // The frustum's is half its height of 2 above its base.
        const Vec3& centre = *std::min_element(
            std::begin(centres), std::end(centres),
            [&](const Vec3& l, const Vec3& r) { return glm::length(l - middle) < glm::length(r - middle); });
        EXPECT_GT(glm::dot(mesh.vertices[i].normal, middle - centre), 0.0f) << "triangle " << i / 3;
    }
}

TEST(MeshBuilder, DegenerateTrianglesAreDropped) {
    MeshBuilder builder;
    // All three points lie on the x axis, so the area is zero.
    builder.Triangle(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(2.0f, 0.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(builder.Build().triangleCount(), 0u);
}

}  // namespace
}  // namespace engine
