#pragma once

#include "engine/core/Math.h"

namespace game {

// The squash-and-stretch a reserve and its stock display give when a load arrives.
namespace reserve_bounce {
inline constexpr engine::Vec3 kPunch{-0.2f, 0.32f, -0.2f};
inline constexpr double kSeconds = 0.2;
inline constexpr int kVibrato = 1;
inline constexpr float kElasticity = 1.1f;
}  // namespace reserve_bounce

}  // namespace game
