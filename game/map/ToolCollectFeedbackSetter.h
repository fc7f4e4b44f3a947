#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/economy/SimpleFeedback.h"
#include "game/map/ToolsManager.h"

namespace engine {
class Image;
}

namespace game {

// The floating "+1" over a tool just picked up, with the tool's icon.
class ToolCollectFeedbackSetter : public SimpleFeedback {
public:
    engine::Handle<engine::Image> iconImage;
    std::string axeIcon = "Axe";
    std::string pickaxeIcon = "Pickaxe";

    void SetIcon(ToolType tool);
};

}  // namespace game
