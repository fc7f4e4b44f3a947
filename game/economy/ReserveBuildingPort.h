#pragma once

#include "engine/core/Event.h"
#include "game/economy/ResourceDataSO.h"

namespace game {

// The building a reserve stands in, as the reserve sees it: its level sets the capacity, and while
// it is being upgraded the reserve keeps out what the upgrade still lacks. The building element
// fills it in.
class ReserveBuildingPort {
public:
    virtual ~ReserveBuildingPort() = default;
    virtual int GetLevel() const = 0;  ///< 0 = not built
    virtual bool IsUnderCrafting() const = 0;
    virtual int GetNeededLeftResource(ResourceTypeEnum type) const = 0;
    virtual engine::Event<>& InitHook() = 0;     ///< raised once the level is loaded
    virtual engine::Event<>& UpgradeHook() = 0;  ///< raised after each completed level
    // The build button shows what the reserves hold: a reserve's change redraws it.
    virtual void RefreshBuildButton() const = 0;
};

}  // namespace game
