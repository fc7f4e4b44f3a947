/*
 * Draws a run of random points at construction and later walks straight lines between them, from
 * rest through the points and back to rest.
 */
#include "engine/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Turns `direction` by a random angle up to `maxDegrees` about a random axis across it.
Vec3 Deviate(const Vec3& direction, float maxDegrees, TweenRandom& random) {
    const float angle = glm::radians(random.Range(-maxDegrees, maxDegrees));
    // The cross product is nearly zero when the two vectors are parallel, and normalizing that
    // would give no usable axis, hence the two fallbacks.
    Vec3 axis = glm::cross(direction, random.OnUnitSphere());
    if (glm::dot(axis, axis) < 1e-8f)
        axis = glm::cross(direction, Vec3(0, 1, 0));
    if (glm::dot(axis, axis) < 1e-8f)
        axis = Vec3(1, 0, 0);
    return glm::angleAxis(angle, glm::normalize(axis)) * direction;
}

}  // namespace

// Vibrato counts points per second, as a punch counts swings.
ShakePath::ShakePath(const Vec3& strength, double duration, int vibrato, float randomness, bool fadeOut,
                     TweenRandom& random) {
    // Vibrato 10 over 0.25 s gives 2.5, rounded to 3 points; zero or negative vibrato still gives
    // one.
    const int count = std::max(1, static_cast<int>(std::lround(std::max(vibrato, 0) * duration)));
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    points_.reserve(static_cast<std::size_t>(count));
    Vec3 direction = random.OnUnitSphere();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            direction = Deviate(-direction, spread, random);
        // Four points fade as 1, 0.75, 0.5, 0.25; the last leg covers the rest of the way home.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        points_.push_back(direction * strength * fade);
    }
}

Vec3 ShakePath::At(float progress) const {
    if (progress <= 0.0f || progress >= 1.0f)
        return Vec3(0.0f);
    const int count = static_cast<int>(points_.size());
    const int legs = count + 1;
    const float position = progress * static_cast<float>(legs);
    // With 4 points there are 5 legs, so progress 0.5 lies halfway between the second and third
    // points. The cap guards against a product that rounds up to the leg count.
    const int leg = std::min(static_cast<int>(position), legs - 1);
    const float along = position - static_cast<float>(leg);
    const Vec3 from = leg == 0 ? Vec3(0.0f) : points_[static_cast<std::size_t>(leg - 1)];
    const Vec3 to = leg < count ? points_[static_cast<std::size_t>(leg)] : Vec3(0.0f);
    return from * (1.0f - along) + to * along;
}

}  // namespace engine
