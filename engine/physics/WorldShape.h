#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// A sphere is a capsule whose segment has no length: one rounded kind covers both, so every
// test exists once.
enum class ShapeKind : std::uint8_t { kCapsule, kBox };

// A collider's shape placed in world space: what queries and contact tests work on.
struct WorldShape {
    ShapeKind kind = ShapeKind::kCapsule;
    Vec3 centre{0.0f};       ///< middle of the capsule's segment; the box's centre
    Vec3 segmentA{0.0f};     ///< capsule: one end of the inner segment (equal to segmentB for a sphere)
    Vec3 segmentB{0.0f};     ///< capsule: the other end
    float radius = 0.0f;     ///< capsule [>= 0]
    glm::mat3 axes{1.0f};    ///< box: its unit axes in world space, one per column
    Vec3 halfExtents{0.0f};  ///< box: half its size along each of its axes [>= 0]
};

WorldShape MakeSphere(const Vec3& centre, float radius);
WorldShape MakeCapsule(const Vec3& segmentA, const Vec3& segmentB, float radius);
WorldShape MakeBox(const Vec3& centre, const glm::mat3& axes, const Vec3& halfExtents);

Aabb BoundsOf(const WorldShape& shape);

// True when the shapes touch or overlap.
bool Overlaps(const WorldShape& a, const WorldShape& b);

struct RayContact {
    float distance = 0.0f;
    Vec3 normal{0.0f};
};

// Where a ray enters the shape within `maxDistance`. A ray that starts inside a shape does not
// hit it: a tap from inside a volume should reach what lies beyond.
std::optional<RayContact> IntersectRay(const WorldShape& shape, const Vec3& origin, const Vec3& unitDirection,
                                       float maxDistance);

}  // namespace engine
