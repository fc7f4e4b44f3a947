#pragma once

#include <string_view>

#include "game/economy/ResourceDataSO.h"

namespace game {

// What the villagers ask of pieces that come later (the card deck). Each is optional: a piece
// that is not there is skipped.

// The card that stands for a villager in the deck.
class OptionCardPort {
public:
    virtual ~OptionCardPort() = default;
    virtual void SetInventoryText(std::string_view text) = 0;
    virtual void SetFullPanelState(bool full) = 0;
};

}  // namespace game
