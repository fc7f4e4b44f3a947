#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

// Counts and balances are 32-bit. Nothing else bounds them, but a sum past either end stops there
// instead of wrapping a rich player's balance round to a debt.
constexpr int AddClamped(int count, std::int64_t change) {
    constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::int64_t{count} + change, kLowest, kHighest));
}

}  // namespace game
