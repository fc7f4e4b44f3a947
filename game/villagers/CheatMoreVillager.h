#pragma once

#include "engine/core/Component.h"

namespace game {

// A debug button that brings the next villager at once.
class CheatMoreVillager : public engine::Component {
public:
    void ClickButton();
};

}  // namespace game
