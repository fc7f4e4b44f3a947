#pragma once

#include "game/economy/ItemData.h"

namespace game {

// The game's money. One asset, shared by every world: the balance it holds is the current world's.
class MoneyData : public ItemData {
public:
    using ItemData::ItemData;
};

}  // namespace game
