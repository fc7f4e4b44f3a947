#pragma once

#include <cstdint>
#include <string>

namespace game {

// Numbers and durations written short for the interface.
namespace UnitPrefix {

// 1500 -> "1.5k", 150000 -> "150k", 2500000 -> "2.5M"; below 1000 the plain number.
std::string SetMetricPrefix(std::int64_t value);
// 61 -> "1min 1s", 3600 -> "1h" (or "1h 0min" with getZeroValue), 90000 -> "1d 1h".
std::string SetCooldownVisual(float seconds, bool getZeroValue);
// Cut toward zero to 3 (orderThree) or 2 significant digits: 1234 -> 1230 or 1200. Numbers that
// already have no more digits than that, and negative ones, come back unchanged.
std::int64_t SetNearLongOrder(std::int64_t value, bool orderThree);

}  // namespace UnitPrefix

}  // namespace game
