/*
 * Picks the pickaxe sprite for a pickaxe and the axe sprite for other values.
 */
#include "game/map/ToolCollectFeedbackSetter.h"

#include "engine/ui/Image.h"

namespace game {

void ToolCollectFeedbackSetter::SetIcon(ToolType tool) {
    if (engine::Image* icon = iconImage.get())
        icon->sprite = tool == ToolType::Pickaxe ? pickaxeIcon : axeIcon;
}

}  // namespace game
