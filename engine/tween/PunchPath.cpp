#include "engine/tween/PunchPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Vibrato counts swings per second: a fixed count would turn a short punch into a buzz finer than
// the frame rate can show. Every punch swings at least once.
PunchPath::PunchPath(const Vec3& punch, double duration, int vibrato, float elasticity)
    : punch_(punch),
      elasticity_(std::max(elasticity, 0.0f)),
      swings_(std::max(1, static_cast<int>(std::lround(std::max(vibrato, 0) * duration)))) {}

Vec3 PunchPath::Peak(int index) const {
    const int peaks = 2 * swings_;
    if (index <= 0 || index > peaks)
        return Vec3(0.0f);
    const int peak = index - 1;
    const float decay = 1.0f - static_cast<float>(peak) / static_cast<float>(peaks);
    const float side = peak % 2 == 0 ? 1.0f : -elasticity_;
    return punch_ * (decay * side);
}

Vec3 PunchPath::At(float progress) const {
    if (progress <= 0.0f || progress >= 1.0f)
        return Vec3(0.0f);
    const int legs = 2 * swings_ + 1;
    const float position = progress * static_cast<float>(legs);
    const int leg = std::min(static_cast<int>(position), legs - 1);
    const float along = position - static_cast<float>(leg);
    const float smooth = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * along);
    return Peak(leg) * (1.0f - smooth) + Peak(leg + 1) * smooth;
}

}  // namespace engine
