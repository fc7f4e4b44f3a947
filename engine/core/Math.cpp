/*
 * Converts between Euler angles in degrees and quaternions; both directions use the product y * x
 * * z.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

Quat EulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat x = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat y = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat z = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return y * x * z;
}

Vec3 ToEulerDegrees(const Quat& q) {
    // Inverse of y * x * z: read pitch from the matrix, then yaw and roll.
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the element just past 1, where asin gives NaN.
    const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Near 90 degrees of pitch, yaw and roll turn about the same axis, so yaw takes the whole
    // turn.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    Vec3 degrees = glm::degrees(Vec3(pitch, yaw, roll));
    for (int i = 0; i < 3; ++i) {
        // Wraps negatives: -30 becomes 330.
        if (degrees[i] < 0)
            degrees[i] += 360.0f;
    }
    return degrees;
}

}  // namespace engine
