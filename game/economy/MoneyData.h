#pragma once

#include <memory>

#include "game/economy/ItemData.h"

namespace engine {
class JsonField;
}

namespace game {

// The game's money. One asset, shared by every world: the balance it holds is the current world's.
class MoneyData : public ItemData {
public:
    using ItemData::ItemData;

    // {"defaultValue": 0, "icon": "Coin", "saveID": 0}, each optional. Throws engine::ContentError.
    static std::unique_ptr<MoneyData> FromJson(const engine::JsonField& json);
};

}  // namespace game
