/*
 * Matches resources to tools, answers whether a tool is available, and finds the current world's
 * manager through its registry.
 */
#include "game/map/ToolsManager.h"

#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"

namespace game {

ToolsManager::ToolType ToolsManager::ToolFor(ResourceTypeEnum type) {
    return type == ResourceTypeEnum::Wood ? ToolType::Axe : ToolType::Pickaxe;
}

bool ToolsManager::GetToolAvailability(ToolType type) const {
    switch (type) {
        case ToolType::Axe:
            return HasAxeAvailable();
        case ToolType::Pickaxe:
            return HasPickaxeAvailable();
    }
    return false;
}

// Null when there is no current world or it has no registry, so callers must check.
ToolsManager* ToolsManager::Current() {
    const HeartholdWorldInstance* registry =
        World::Current ? World::Current->heartholdWorldInstance() : nullptr;
    return registry ? registry->toolsManager() : nullptr;
}

}  // namespace game
