#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ItemData;

// The price control of one upgrade button: its price in the compact money form, and a look that
// follows whether the account can pay it.
class BuyButton : public engine::Component {
public:
    void SetMaxed();
    void SetPrice(int price);
    void UpdateVisual(float money);

    ItemData* itemData = nullptr;  ///< the money account; content owns it
    engine::Handle<engine::Image> triggerImage;
    engine::Handle<engine::Image> buttonImage;
    std::string buyableSprite = "BuyButton";
    std::string lockedSprite = "BuyButtonLocked";
    engine::Handle<engine::Text> priceText;

    float localPrice = 0.0f;
    bool maxed = false;
};

}  // namespace game
