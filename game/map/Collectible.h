#pragma once

#include <cstdint>
#include <string>

#include "game/economy/ResourceDataSO.h"
#include "game/map/PickUp.h"

namespace game {

// A reward lying on the map: a sum of money, or a number of resource units for the reserve (or,
// with no room there, for the nearest villager). Its mark is shared by every world: the key is
// collectiblePlayerPref alone. Bags of money thrown out of a harvest are rewards too.
class Collectible : public PickUp {
public:
    enum class CollectibleType : std::int32_t {
        Money = 0,
        Resource = 1,
    };

    static constexpr float kLabelLift = 1.0f;  ///< the gain label appears this far above the pick-up

    CollectibleType collectibleType = CollectibleType::Money;
    int moneyReward = 0;  ///< for Money [>= 0]
    ResourceTypeEnum resourceTypeReward = ResourceTypeEnum::Wood;
    int resourceAmount = 0;  ///< for Resource [>= 0]

    void SetReward(ResourceTypeEnum type, int count);
    void SetReward(int money);

    void Collected() override;
    std::string StoreKey() const override { return collectiblePlayerPref; }

private:
    void GiveResource();
    void GiveMoney();
};

}  // namespace game
