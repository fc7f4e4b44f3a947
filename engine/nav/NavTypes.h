#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Walkable ground made of a box: its top face is what agents walk on.
struct NavGroundBox {
    Vec3 centre{0.0f};
    Vec3 halfExtents{1.0f, 0.0f, 1.0f};  ///< [>= 0] a flat square has a zero height
};

// Walkable ground made of a flat disc, the shape of a lit world.
struct NavGroundDisc {
    Vec3 centre{0.0f};
    float radius = 10.0f;  ///< [> 0]
};

// How the walkable mesh is voxelised and how many things it holds. The defaults suit villagers of
// half a metre radius on grounds up to a few hundred metres across.
struct NavBuildSettings {
    float cellSize = 0.3f;        ///< [> 0] horizontal voxel size, metres
    float cellHeight = 0.2f;      ///< [> 0] vertical voxel size, metres
    float agentHeight = 2.0f;     ///< [> 0] clearance the mesh keeps under overhangs
    float agentRadius = 0.5f;     ///< [>= 0] how far the mesh stays from walls and obstacles
    float agentMaxClimb = 0.4f;   ///< [>= 0] highest step an agent walks up
    float agentMaxSlope = 45.0f;  ///< [0, 90) degrees
    int tileSize = 32;            ///< [16, 256] cells along a tile's side
    int maxObstacles = 4096;      ///< [> 0] obstacles live at once
    int maxAgents = 512;          ///< [> 0] agents live at once
    float maxAgentRadius = 2.0f;  ///< [> 0] largest agent radius the crowd plans for
};

// An obstacle's footprint in the world: a cylinder standing on `centre`, or a box around it.
struct NavCarve {
    Vec3 centre{0.0f};
    Vec3 halfExtents{0.0f};  ///< [>= 0] cylinder: (radius, height / 2, radius)
    float yawRadians = 0.0f;
    bool cylinder = true;

    bool operator==(const NavCarve&) const = default;
};

// A path as corner points, first the start and last the end actually reached.
struct NavPath {
    std::vector<Vec3> corners;
    bool complete = false;  ///< false when the end is only the nearest reachable point

    float length() const;
};

// Where a straight walk along the mesh stops.
struct NavRaycastHit {
    Vec3 position{0.0f};  ///< where the walk ended: the edge it met, or the end point
    Vec3 normal{0.0f};    ///< of the edge met; zero when nothing was met
    float distance = 0.0f;
};

}  // namespace engine
