/*
 * Shows an upgrade's price and switches the button between buyable and locked as the money
 * changes, until the maxed state freezes it.
 */
#include "game/progression/BuyButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/ItemData.h"
#include "game/economy/UnitConversion.h"

namespace game {
namespace {

// The coin the money counter shows, in place of a currency sign.
constexpr const char* kPriceCoin = " <sprite name=\"Coin\">";

}  // namespace

// No method here clears maxed, so later SetPrice and UpdateVisual calls return at once and leave
// the MAX text in place.
void BuyButton::SetMaxed() {
    maxed = true;
    if (engine::Text* text = priceText.get())
        text->SetText("MAX");
    if (engine::Image* trigger = triggerImage.get())
        trigger->SetEnabled(false);
    if (engine::Image* image = buttonImage.get())
        image->sprite = lockedSprite;
}

void BuyButton::SetPrice(int price) {
    if (maxed)
        return;
    localPrice = static_cast<float>(price);
    if (engine::Text* text = priceText.get())
        text->SetText(UnitConversion::ConvertNumber(localPrice) + kPriceCoin);
    // Comes after localPrice is set because it compares against it. Without an account the money
    // counts as 0, so a price above 0 shows as locked.
    UpdateVisual(itemData ? static_cast<float>(itemData->Value()) : 0.0f);
}

void BuyButton::UpdateVisual(float money) {
    if (maxed)
        return;
    const bool affordable = money >= localPrice;
    if (engine::Image* trigger = triggerImage.get())
        trigger->SetEnabled(affordable);
    if (engine::Image* image = buttonImage.get())
        image->sprite = affordable ? buyableSprite : lockedSprite;
}

}  // namespace game
