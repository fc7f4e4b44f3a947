#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

namespace engine {

// The ground of one build as a triangle soup, the form the mesh builder voxelises, and the box it
// is voxelised in. Both navigation backends build from this, so they see the same ground.
struct NavGroundMesh {
    std::vector<float> verts;  ///< x, y, z per vertex
    std::vector<int> tris;     ///< three vertex indices per triangle, wound to face up
    Vec3 bmin{0.0f};           ///< the soup's bounds with room above and below for agents
    Vec3 bmax{0.0f};

    // Empty (no triangles) when the shapes hold no walkable ground.
    static NavGroundMesh From(const NavBuildSettings& settings, std::span<const NavGroundDisc> discs,
                              std::span<const NavGroundBox> boxes);

    bool empty() const { return tris.empty(); }
    int vertexCount() const { return static_cast<int>(verts.size() / 3); }
    int triangleCount() const { return static_cast<int>(tris.size() / 3); }

private:
    int AddVertex(const Vec3& v);
    void AddDisc(const NavGroundDisc& disc);
    void AddBox(const NavGroundBox& box);
};

// What an obstacle carves: its footprint grown by the agents' radius, since agents are points on
// the mesh and growing the obstacle keeps their bodies clear.
NavCarve InflatedCarve(const NavCarve& carve, float agentRadius);

// The world box a carve's obstacle reaches, whatever its turn.
void CarveBounds(const NavCarve& carve, Vec3& bmin, Vec3& bmax);

}  // namespace engine
