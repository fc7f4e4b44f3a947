/*
 * Builds the money asset from JSON, falling back to a default for each key that is absent.
 */
#include "game/economy/MoneyData.h"

#include <string>

#include "engine/json/JsonField.h"

namespace game {

std::unique_ptr<MoneyData> MoneyData::FromJson(const engine::JsonField& json) {
    return std::make_unique<MoneyData>(json.Or<int>("defaultValue", 0), json.Or<std::string>("icon", "Coin"),
                                       json.Or<int>("saveID", 0));
}

}  // namespace game
