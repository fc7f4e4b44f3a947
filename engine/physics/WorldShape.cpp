/*
 * Builds collider shapes in world space and answers three questions about them: their bounds,
 * whether two overlap, and where a ray enters one. The public functions pick a helper by the
 * shape's kind; the helpers keep no state. Rounded shapes reduce to distances from a segment
 * compared with a radius, while box pairs go through a separating-axis test. Work that mixes a box
 * with a capsule or a ray first moves into the box's own axes, where each face lies at plus or
 * minus a half extent.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The segment and capsule code compares this with squared lengths, where it means a length of
// about 1e-4; the slab loops compare it with plain components.
constexpr float kParallel = 1e-8f;  ///< below this a direction counts as parallel to a plane or axis

float LengthSq(const Vec3& v) {
    return glm::dot(v, v);
}

Vec3 ClosestOnSegment(const Vec3& point, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float lengthSq = LengthSq(ab);
    // Both ends coincide for a sphere, and the division below would be by zero.
    if (lengthSq <= 0.0f)
        return a;
    // Position of the projection along ab, clamped to the ends: on a segment from x = 0 to x = 4,
    // a point at x = 6 gives 1.5, clamped to 1, so b is returned.
    const float t = std::clamp(glm::dot(point - a, ab) / lengthSq, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between segments p1q1 and p2q2; either may be a point.
float SegmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = LengthSq(d1);
    const float e = LengthSq(d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kParallel && e <= kParallel)
        return LengthSq(r);
    if (a <= kParallel) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kParallel) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;
            // Nearest point between the two infinite lines, clamped to the first segment. For
            // parallel lines the denominator vanishes and s starts at 0; the steps for t below
            // still find a nearest pair.
            s = denominator > kParallel ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves the second segment, it is pinned to that end and s is solved again for
            // it. With p1q1 from (0,0,0) to (4,0,0) and p2q2 from (3,1,0) to (5,3,0), s = 0.5
            // gives t = -0.5; pinning t to 0 moves s to 0.75 and the squared distance is 1.
            // Keeping s = 0.5 would give 2.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return LengthSq((p1 + d1 * s) - (p2 + d2 * t));
}

// Box-local helpers: the box is centred on the origin with its axes along x, y and z.
Vec3 ToBoxLocal(const WorldShape& box, const Vec3& point) {
    // The axes are orthonormal, so the transpose undoes the rotation and lengths are kept: a
    // radius means the same in both frames.
    return glm::transpose(box.axes) * (point - box.centre);
}

// Slab test: enter and exit bound the fraction of the segment that lies inside the slabs tried so
// far, and the segment misses once that range is empty.
bool SegmentCrossesBox(const Vec3& a, const Vec3& b, const Vec3& half) {
    const Vec3 d = b - a;
    float enter = 0.0f;
    float exit = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Dividing by a component this small is avoided; the segment is treated as wholly inside
        // or wholly outside this slab.
        if (std::abs(d[i]) < kParallel) {
            if (std::abs(a[i]) > half[i])
                return false;
            continue;
        }
        float t1 = (-half[i] - a[i]) / d[i];
        float t2 = (half[i] - a[i]) / d[i];
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit)
            return false;
    }
    return true;
}

// Exact: when a segment misses a box, its nearest point to the box lies at an end or faces an edge.
float SegmentBoxDistanceSq(const Vec3& a, const Vec3& b, const Vec3& half) {
    if (a == b)
        return LengthSq(a - glm::clamp(a, -half, half));  // a sphere: no edges to face
    // Must come before the distance checks: a segment can pass through two faces with both ends
    // outside and no edge touched, and those checks would then report a gap.
    if (SegmentCrossesBox(a, b, half))
        return 0.0f;
    float best = std::min(LengthSq(a - glm::clamp(a, -half, half)), LengthSq(b - glm::clamp(b, -half, half)));
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        // Each axis has four edges, and the two bits of corner pick the signs on the other two
        // axes. For axis 0, corner 2 gives y = -half and z = +half.
        for (int corner = 0; corner < 4; ++corner) {
            Vec3 start(0.0f);
            start[u] = (corner & 1) ? half[u] : -half[u];
            start[v] = (corner & 2) ? half[v] : -half[v];
            Vec3 end = start;
            start[axis] = -half[axis];
            end[axis] = half[axis];
            best = std::min(best, SegmentSegmentDistanceSq(a, b, start, end));
        }
    }
    return best;
}

bool CapsulesOverlap(const WorldShape& a, const WorldShape& b) {
    // Radii 0.5 and 1 reach 1.5, so a squared segment distance up to 2.25 counts, touching
    // included.
    const float reach = a.radius + b.radius;
    return SegmentSegmentDistanceSq(a.segmentA, a.segmentB, b.segmentA, b.segmentB) <= reach * reach;
}

bool CapsuleOverlapsBox(const WorldShape& capsule, const WorldShape& box) {
    const float distanceSq = SegmentBoxDistanceSq(ToBoxLocal(box, capsule.segmentA),
                                                  ToBoxLocal(box, capsule.segmentB), box.halfExtents);
    return distanceSq <= capsule.radius * capsule.radius;
}

// Separating-axis test over the 15 candidate axes of two oriented boxes.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    constexpr float kEpsilon = 1e-6f;  // keeps near-parallel edge pairs from inventing a separating axis
    glm::mat3 rotation;
    glm::mat3 absRotation;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Used as a table of cosines, a's axis first and b's second, not as a matrix to
            // multiply with.
            rotation[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absRotation[i][j] = std::abs(rotation[i][j]) + kEpsilon;
        }
    }
    // In a's frame, the distance between the centres along a's axis i is simply offset[i].
    const Vec3 offset = glm::transpose(a.axes) * (b.centre - a.centre);
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;

    // Face axes of a: rb is half the width of b's shadow on the axis. A gap on a single axis
    // proves the boxes apart.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absRotation[i][0] + eb[1] * absRotation[i][1] + eb[2] * absRotation[i][2];
        if (std::abs(offset[i]) > ea[i] + rb)
            return false;
    }
    // Face axes of b: now b's reach is plain eb[j], and the offset is projected through the cosine
    // table.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absRotation[0][j] + ea[1] * absRotation[1][j] + ea[2] * absRotation[2][j];
        const float distance =
            offset[0] * rotation[0][j] + offset[1] * rotation[1][j] + offset[2] * rotation[2][j];
        if (std::abs(distance) > ra + eb[j])
            return false;
    }
    // Cross products of one edge from each box, for boxes that pass edge to edge with no gap on a
    // face axis. These axes are not normalised, which is harmless because both sides of the
    // comparison scale alike.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absRotation[i2][j] + ea[i2] * absRotation[i1][j];
            const float rb = eb[j1] * absRotation[i][j2] + eb[j2] * absRotation[i][j1];
            const float distance = offset[i2] * rotation[i1][j] - offset[i1] * rotation[i2][j];
            if (std::abs(distance) > ra + rb)
                return false;
        }
    }
    return true;
}

// First entry of a ray starting outside the ball; negative when it misses.
float RaySphereEntry(const Vec3& origin, const Vec3& direction, const Vec3& centre, float radius) {
    const Vec3 offset = origin - centre;
    const float b = glm::dot(offset, direction);
    const float c = LengthSq(offset) - radius * radius;
    // Relies on a unit direction, which makes the quadratic's leading coefficient 1. A ball of
    // radius 1 centred 5 ahead gives b = -5, c = 24 and a discriminant of 1, so entry is at 4.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return -1.0f;
    return -b - std::sqrt(discriminant);
}

// The capsule is its finite cylinder and two end balls; entering through a cap means entering a
// ball first, so the earliest of the side entry and the two ball entries is the capsule's.
std::optional<RayContact> RayCapsule(const WorldShape& capsule, const Vec3& origin, const Vec3& direction,
                                     float maxDistance) {
    const Vec3& a = capsule.segmentA;
    const Vec3& b = capsule.segmentB;
    const float radius = capsule.radius;
    // Also gives RaySphereEntry the outside origin it needs. An origin exactly on the surface is
    // let through.
    if (LengthSq(origin - ClosestOnSegment(origin, a, b)) < radius * radius)
        return std::nullopt;

    float best = std::numeric_limits<float>::infinity();
    for (const Vec3& end : {a, b}) {
        const float t = RaySphereEntry(origin, direction, end, radius);
        if (t >= 0.0f)
            best = std::min(best, t);
    }
    const Vec3 axis = b - a;
    const float length = std::sqrt(LengthSq(axis));
    if (length > 0.0f) {
        const Vec3 unitAxis = axis / length;
        const Vec3 fromA = origin - a;
        // Dropping the parts along the axis turns the endless cylinder into a circle, solved like
        // the ball. The shortened direction is no longer unit length, hence qa.
        const Vec3 directionAcross = direction - unitAxis * glm::dot(direction, unitAxis);
        const Vec3 offsetAcross = fromA - unitAxis * glm::dot(fromA, unitAxis);
        const float qa = LengthSq(directionAcross);
        // A ray running along the axis can enter only through a cap, which the balls have covered.
        if (qa > kParallel) {
            const float qb = glm::dot(directionAcross, offsetAcross);
            const float qc = LengthSq(offsetAcross) - radius * radius;
            const float discriminant = qb * qb - qa * qc;
            if (discriminant >= 0.0f) {
                const float t = (-qb - std::sqrt(discriminant)) / qa;
                // The quadratic knows no ends, so a hit beyond the segment is dropped here.
                const float along = glm::dot(fromA + direction * t, unitAxis);
                if (t >= 0.0f && along >= 0.0f && along <= length)
                    best = std::min(best, t);
            }
        }
    }
    if (std::isinf(best) || best > maxDistance)
        return std::nullopt;
    const Vec3 point = origin + direction * best;
    const Vec3 outward = point - ClosestOnSegment(point, a, b);
    const float outwardLength = std::sqrt(LengthSq(outward));
    // With zero radius the hit lies on the segment itself and has no outward direction, so the
    // normal faces back along the ray.
    return RayContact{best, outwardLength > 0.0f ? outward / outwardLength : -direction};
}

std::optional<RayContact> RayBox(const WorldShape& box, const Vec3& origin, const Vec3& direction,
                                 float maxDistance) {
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const Vec3 localOrigin = toLocal * (origin - box.centre);
    const Vec3 localDirection = toLocal * direction;
    const Vec3& half = box.halfExtents;
    if (glm::all(glm::lessThan(glm::abs(localOrigin), half)))
        return std::nullopt;

    // Starting the range at 0 and maxDistance rejects boxes behind the ray or out of reach without
    // separate checks.
    float enter = 0.0f;
    float exit = maxDistance;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(localDirection[i]) < kParallel) {
            if (std::abs(localOrigin[i]) > half[i])
                return std::nullopt;
            continue;
        }
        float t1 = (-half[i] - localOrigin[i]) / localDirection[i];
        float t2 = (half[i] - localOrigin[i]) / localDirection[i];
        if (t1 > t2)
            std::swap(t1, t2);
        // The last slab entered names the face hit. From x = -3 heading +x at a half extent of 1,
        // t1 is 2 and the normal is -x. Equality lets a ray starting on a face and heading inward
        // record that face at distance 0.
        if (t1 >= enter) {
            enter = t1;
            enterAxis = i;
            enterSign = localDirection[i] > 0.0f ? -1.0f : 1.0f;
        }
        exit = std::min(exit, t2);
        if (enter > exit)
            return std::nullopt;
    }
    if (enterAxis < 0)
        return std::nullopt;  // on the surface heading along it
    return RayContact{enter, box.axes[enterAxis] * enterSign};
}

}  // namespace

WorldShape MakeSphere(const Vec3& centre, float radius) {
    // The ends must be exactly equal for SegmentBoxDistanceSq to take its sphere shortcut.
    return MakeCapsule(centre, centre, radius);
}

WorldShape MakeCapsule(const Vec3& segmentA, const Vec3& segmentB, float radius) {
    WorldShape shape;
    shape.kind = ShapeKind::kCapsule;
    shape.centre = (segmentA + segmentB) * 0.5f;
    shape.segmentA = segmentA;
    shape.segmentB = segmentB;
    // Overlap tests square the radius, so a negative one would otherwise act like its positive
    // twin.
    shape.radius = std::max(radius, 0.0f);
    return shape;
}

WorldShape MakeBox(const Vec3& centre, const glm::mat3& axes, const Vec3& halfExtents) {
    WorldShape shape;
    shape.kind = ShapeKind::kBox;
    shape.centre = centre;
    shape.axes = axes;
    shape.halfExtents = glm::max(halfExtents, Vec3(0.0f));
    return shape;
}

Aabb BoundsOf(const WorldShape& shape) {
    if (shape.kind == ShapeKind::kCapsule) {
        const Vec3 reach(shape.radius);
        return {glm::min(shape.segmentA, shape.segmentB) - reach,
                glm::max(shape.segmentA, shape.segmentB) + reach};
    }
    Vec3 reach(0.0f);
    // Each box axis adds its absolute share to every world axis: half extents of 1 turned 45
    // degrees about y reach about 1.414 along x and z.
    for (int i = 0; i < 3; ++i)
        reach += glm::abs(shape.axes[i]) * shape.halfExtents[i];
    return {shape.centre - reach, shape.centre + reach};
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::kCapsule && b.kind == ShapeKind::kCapsule)
        return CapsulesOverlap(a, b);
    if (a.kind == ShapeKind::kBox && b.kind == ShapeKind::kBox)
        return BoxesOverlap(a, b);
    // Only mixed pairs are left, and the helper takes the capsule first.
    return a.kind == ShapeKind::kCapsule ? CapsuleOverlapsBox(a, b) : CapsuleOverlapsBox(b, a);
}

std::optional<RayContact> IntersectRay(const WorldShape& shape, const Vec3& origin, const Vec3& unitDirection,
                                       float maxDistance) {
    return shape.kind == ShapeKind::kCapsule ? RayCapsule(shape, origin, unitDirection, maxDistance)
                                             : RayBox(shape, origin, unitDirection, maxDistance);
}

}  // namespace engine
