#pragma once

#include <memory>

#include "engine/platform/LoadingManager.h"

namespace game {

// Level changes through the loading manager, with its default settings. All do nothing without one.
class LevelHelper {
public:
    static void LoadLevel(const std::shared_ptr<engine::Level>& level);
    // The level after the current one in `collection`; nothing when no level is current, the
    // current one is not in it, or it is the last.
    static void LoadNextLevel(const engine::LevelCollection& collection);
    // The current level again; nothing when no level is current.
    static void ReloadLevel();
};

}  // namespace game
