/*
 * Turns a craft slot's state into a sprite and a label, then writes each to its widget if that
 * widget is set.
 */
#include "game/buildings/CraftButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void CraftButton::SetVisual(ButtonStateEnum state, std::string_view text) {
    const std::string* sprite = nullptr;
    std::string label;
    switch (state) {
        case ButtonStateEnum::CANCRAFT:
            sprite = &craftSprite;
            label = "CRAFT";
            break;
        case ButtonStateEnum::LOCKED:
            sprite = &lockedSprite;
            label = "CRAFT";
            break;
        case ButtonStateEnum::UNDERCRAFTING:
            sprite = &underCraftingSprite;
            label = "UNDER CRAFTING";
            break;
        case ButtonStateEnum::NEEDBUILDING:
            sprite = &lockedSprite;
            label = text;
            break;
    }
    // The sprite pointer doubles as the sign that a case matched: for any other number it is still
    // null, and returning here leaves both the image and the text as they were.
    if (!sprite)
        return;
    if (engine::Image* image = buttonImage.get())
        image->sprite = *sprite;
    if (engine::Text* shown = buttonText.get())
        shown->SetText(std::move(label));
}

}  // namespace game
