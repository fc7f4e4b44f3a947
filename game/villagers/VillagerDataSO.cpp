/*
 * Reads a villager kind from JSON: a missing card name becomes empty text, while an empty event
 * name is reported as an error.
 */
#include "game/villagers/VillagerDataSO.h"

#include "engine/json/JsonField.h"

namespace game {

VillagerDataSO VillagerDataSO::FromJson(const engine::JsonField& json) {
    VillagerDataSO data;
    data.cardName = json.Or<std::string>("cardName", "");
    const engine::JsonField eventName = json["eventName"];
    data.eventName = eventName.As<std::string>();
    if (data.eventName.empty())
        eventName.Fail("must not be empty");
    return data;
}

}  // namespace game
