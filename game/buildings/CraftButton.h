#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The button of one craft-list slot: its sprite and label by state.
class CraftButton : public engine::Component {
public:
    // Stored by number: never renumber.
    enum class ButtonStateEnum : int { CANCRAFT = 0, LOCKED = 1, UNDERCRAFTING = 2, NEEDBUILDING = 3 };

    // `text` is shown only for NEEDBUILDING; a state outside the enumeration changes nothing.
    void SetVisual(ButtonStateEnum state, std::string_view text = {});

    engine::Handle<engine::Image> buttonImage;
    engine::Handle<engine::Text> buttonText;
    std::string craftSprite;
    std::string lockedSprite;
    std::string underCraftingSprite;
};

}  // namespace game
