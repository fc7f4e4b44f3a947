#pragma once

#include <string>

#include "engine/core/Template.h"

namespace engine {
class JsonField;
}

namespace game {

// A kind of villager: its name on its card, the name its unlocking is reported under, and the
// template the population instantiates.
struct VillagerDataSO {
    std::string cardName;
    std::string eventName;              ///< [not empty]
    engine::Template VillagerTemplate;  ///< set by whoever builds the world from content

    // {"cardName": "Lumberjack", "eventName": "Villager_1"}. Throws engine::ContentError.
    static VillagerDataSO FromJson(const engine::JsonField& json);
};

}  // namespace game
