#pragma once

#include <cstdint>

namespace game {

// A villager's stats as one record. Kept for the card deck; the live stats come from the upgrades.
struct VillagerLevel {
    float MovementSpeed = 0.0f;
    float HarvestPower = 0.0f;
    std::int32_t Inventory = 0;
};

}  // namespace game
