#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/economy/ResourceDataSO.h"

namespace game {

// The tools in a villager's hand: the one of the resource harvested grows in, the others shrink.
class VillagerVisualToolManager : public engine::Component {
public:
    static constexpr double kToolSeconds = 0.2;

    struct HandToolStructure {
        engine::Handle<engine::GameObject> toolGameobject;
        ResourceTypeEnum _resourceType = ResourceTypeEnum::Wood;  ///< what it harvests
    };

    std::vector<HandToolStructure> myTools;

    // Tools stay active: they only shrink away, so a stroke that starts again is seen at once.
    void RemoveTool();
    void SetTool(ResourceTypeEnum type);
};

}  // namespace game
