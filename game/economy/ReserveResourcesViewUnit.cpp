/*
 * Writes a reserve's count and capacity as text and derives the full panel and the tint from the
 * same two numbers.
 */
#include "game/economy/ReserveResourcesViewUnit.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void ReserveResourcesViewUnit::SetValue(int amount, int capacity) {
    localAmount = amount;
    localCapacity = capacity;
    if (engine::Text* text = resourceAmountText.get())
        text->SetText(std::to_string(amount) + "/" + std::to_string(capacity));
    CheckIfFull();
}

void ReserveResourcesViewUnit::CheckIfFull() {
    // Above capacity counts as full too, and so does 0/0, which an unbuilt, empty reserve shows.
    const bool full = localAmount >= localCapacity;
    if (engine::GameObject* panel = fullGameobjectPanel.get())
        panel->SetActive(full);
    if (engine::Image* image = panelImage.get())
        image->color = full ? fullColor : notFullColor;
}

}  // namespace game
