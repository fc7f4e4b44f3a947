/*
 * Builds failure messages for comparisons of tweened values. Exactly compares with operator== and
 * Near with a distance, and both name the actual and the expected value when they fail. The
 * overloads of Show and Distance are picked by type, so a new tweened type needs one of each
 * before both templates compile for it.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/Math.h"

// Comparisons of tweened values that say what they saw when they fail.
namespace engine::tween_test {

inline std::string Show(float v) {
    return std::to_string(v);
}
inline std::string Show(const Vec2& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}
inline std::string Show(const Vec3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}
inline std::string Show(const Color& c) {
    std::ostringstream out;
    out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    return out.str();
}
inline std::string Show(const Quat& q) {
    std::ostringstream out;
    out << "quat(w " << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
    return out.str();
}

inline float Distance(float a, float b) {
    return std::abs(a - b);
}
inline float Distance(const Vec2& a, const Vec2& b) {
    return glm::length(a - b);
}
inline float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}
inline float Distance(const Color& a, const Color& b) {
    return glm::length(Vec4(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a));
}
// q and −q are the same rotation.
inline float Distance(const Quat& a, const Quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so the
    // default tolerance of 1e-4 accepts rotations up to about 1.6 degrees apart.
    return 1.0f - std::abs(glm::dot(a, b));
}

template <class T>
::testing::AssertionResult Exactly(const T& actual, const T& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Show(actual) << " is not exactly " << Show(expected);
}

template <class T>
::testing::AssertionResult Near(const T& actual, const T& expected, float tolerance = 1e-4f) {
    // A NaN distance fails this test, so a tween that produced NaN is reported as not near.
    if (Distance(actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Show(actual) << " is not near " << Show(expected);
}

}  // namespace engine::tween_test
