#pragma once

#include <string_view>

#include "game/economy/ResourceDataSO.h"

namespace game {

// What the villagers ask of pieces that come later (the tools, the card deck). Each is optional: a
// piece that is not there is skipped, and a villager without tools works with bare hands.

// The hand tools of the world: which are owned, and how much time each saves on a harvest.
class VillagerToolsPort {
public:
    virtual ~VillagerToolsPort() = default;
    // The axe for Wood, the pickaxe for any other type.
    virtual bool HasToolAvailable(ResourceTypeEnum type) const = 0;
    // Seconds taken off the harvesting time of a whole object of that type.
    virtual float GetBonusTimeBonusTool(ResourceTypeEnum type) const = 0;
};

// The card that stands for a villager in the deck.
class OptionCardPort {
public:
    virtual ~OptionCardPort() = default;
    virtual void SetInventoryText(std::string_view text) = 0;
    virtual void SetFullPanelState(bool full) = 0;
};

}  // namespace game
