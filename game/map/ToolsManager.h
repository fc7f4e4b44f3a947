#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/ResourceDataSO.h"
#include "game/map/MapPorts.h"

namespace game {

// The hand tools of one world: which the villagers can use, and the news of each tool picked up.
// The one place harvesting, the spot indicator and the missions ask. Every tool is available from
// the start; picking one up is a milestone the missions and the tutorial count, not a key.
class ToolsManager : public engine::Component, public ToolsPort {
public:
    enum class ToolType : std::int32_t {
        Axe = 0,
        Pickaxe = 1,
    };

    // The tool that harvests a resource: the axe for Wood, the pickaxe for any other type.
    static ToolType ToolFor(ResourceTypeEnum type);

    bool HasAxeAvailable() const override { return true; }
    bool HasPickaxeAvailable() const override { return true; }
    // True for the axe and the pickaxe, false for a number outside the enumeration.
    bool GetToolAvailability(ToolType type) const;
    int GetAxeLevel() const { return 0; }
    int GetPickaxeLevel() const { return 0; }
    // Seconds a tool takes off the harvesting time of a whole object: none so far.
    float GetBonusTimeBonusTool(ToolType) const { return 0.0f; }

    engine::Event<ToolType> OnToolCollected;  ///< raised each time a tool pick-up is taken

    // The current world's manager, or null.
    static ToolsManager* Current();
};

using ToolType = ToolsManager::ToolType;

}  // namespace game
