/*
 * Turns ground discs and boxes into one triangle list with bounds, and works out the grown
 * footprint and world box of a carve. From appends each shape through AddVertex, then measures the
 * vertices, so shapes may overlap and share no vertices. Shapes without area add nothing, and with
 * no triangles at all the bounds stay zero.
 */
#include "engine/nav/NavGround.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDiscSegmentLength = 1.0f;  ///< [> 0] metres of rim per disc triangle

}  // namespace

NavGroundMesh NavGroundMesh::From(const NavBuildSettings& settings, std::span<const NavGroundDisc> discs,
                                  std::span<const NavGroundBox> boxes) {
    NavGroundMesh ground;
    for (const NavGroundDisc& disc : discs)
        ground.AddDisc(disc);
    for (const NavGroundBox& box : boxes)
        ground.AddBox(box);
    if (ground.empty())
        return ground;
    // Seeded from a real vertex; starting from the zero defaults would stretch the bounds to the
    // origin.
    ground.bmin = ground.bmax = Vec3(ground.verts[0], ground.verts[1], ground.verts[2]);
    for (std::size_t i = 0; i < ground.verts.size(); i += 3) {
        const Vec3 v(ground.verts[i], ground.verts[i + 1], ground.verts[i + 2]);
        ground.bmin = glm::min(ground.bmin, v);
        ground.bmax = glm::max(ground.bmax, v);
    }
    // Room above and below the ground for agents and obstacles standing on it.
    ground.bmin.y -= settings.agentMaxClimb + settings.cellHeight;
    ground.bmax.y += settings.agentHeight;
    return ground;
}

int NavGroundMesh::AddVertex(const Vec3& v) {
    verts.insert(verts.end(), {v.x, v.y, v.z});
    return vertexCount() - 1;
}

void NavGroundMesh::AddDisc(const NavGroundDisc& disc) {
    if (disc.radius <= 0)
        return;
    constexpr float kTau = 6.28318530718f;
    // A radius of 10 has a rim of 62.8 m and gets 63 triangles; a radius of 5 would get 32 either
    // way, the least allowed.
    const int segments = std::max(32, static_cast<int>(std::ceil(kTau * disc.radius / kDiscSegmentLength)));
    const int centre = AddVertex(disc.centre);
    const int first = AddVertex(disc.centre + Vec3(disc.radius, 0, 0));
    int previous = first;
    for (int i = 1; i <= segments; ++i) {
        const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
        // The last triangle reuses the first rim vertex, so the disc closes without a seam from
        // rounding.
        const int next = i == segments ? first
                                       : AddVertex(disc.centre + Vec3(disc.radius * std::cos(angle), 0,
                                                                      disc.radius * std::sin(angle)));
        // Wound so that the face points up, which is what Recast reads as walkable.
        tris.insert(tris.end(), {centre, next, previous});
        previous = next;
    }
}

void NavGroundMesh::AddBox(const NavGroundBox& box) {
    // Negative extents count as zero, which drops the box if they are horizontal and flattens it
    // if vertical.
    const Vec3 e = glm::max(box.halfExtents, Vec3(0.0f));
    if (e.x <= 0 || e.z <= 0)
        return;
    const float top = box.centre.y + e.y;
    const int a = AddVertex({box.centre.x - e.x, top, box.centre.z - e.z});
    const int b = AddVertex({box.centre.x + e.x, top, box.centre.z - e.z});
    const int c = AddVertex({box.centre.x + e.x, top, box.centre.z + e.z});
    const int d = AddVertex({box.centre.x - e.x, top, box.centre.z + e.z});
    // Only the top face is added, both triangles wound upward like the disc's.
    tris.insert(tris.end(), {a, c, b, a, d, c});
}

NavCarve InflatedCarve(const NavCarve& carve, float agentRadius) {
    NavCarve inflated = carve;
    // The height stays as it is: half extents 1 by 2 with an agent radius of 0.5 become 1.5 by
    // 2.5.
    inflated.halfExtents.x += agentRadius;
    inflated.halfExtents.z += agentRadius;
    return inflated;
}

void CarveBounds(const NavCarve& carve, Vec3& bmin, Vec3& bmax) {
    // An oriented box reaches as far as its diagonal whatever its turn.
    const float reach =
        carve.cylinder ? carve.halfExtents.x : std::hypot(carve.halfExtents.x, carve.halfExtents.z);
    const float bottom = carve.cylinder ? carve.centre.y : carve.centre.y - carve.halfExtents.y;
    const float top =
        carve.cylinder ? carve.centre.y + 2 * carve.halfExtents.y : carve.centre.y + carve.halfExtents.y;
    bmin = Vec3(carve.centre.x - reach, bottom, carve.centre.z - reach);
    bmax = Vec3(carve.centre.x + reach, top, carve.centre.z + reach);
}

}  // namespace engine
