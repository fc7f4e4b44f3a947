/*
 * Shows a villager's state on its card and passes pointer input to whoever has set the card's
 * hooks. The relay finds the card on its own object, receives the engine's pointer events and
 * calls the card's matching operation, which raises a hook. In the other direction, setters write
 * names, timers, icons and panel states into the widgets. Widget handles are checked before use,
 * so a card may lack some of them.
 */
#include "game/villagers/OptionCard.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerDataSO.h"

namespace game {

CardData::CardData(Villager& villager) : villager_(villager) {}

void OptionCard::OnCreate() {
    // A transform assigned in the editor is kept; the card's own is only the fallback.
    if (!rectTransform)
        rectTransform = engine::Handle<engine::RectTransform>(GetComponent<engine::RectTransform>());
    // The map keeps the first entry for a type, so a duplicate later in the array is ignored.
    for (const ResourceIcons& icons : resourceIconsArray)
        icons_.emplace(icons.resourceType, icons);
    SetFullPanelState(false);
    SetIdlePanelState(false);
    SetHarvestingPanelState(false);
}

// Calling an empty std::function throws, so a hook that was never set is skipped here.
void OptionCard::Raise(const OnCardVisualAction& hook) {
    if (hook)
        hook(*this);
}

OptionCard& OptionCard::SetData(const VillagerDataSO& data) {
    if (engine::Text* name = cardNameText.get())
        name->SetText(data.cardName);
    return *this;
}

void OptionCard::SetVillagerReference(Villager& villager) {
    myVillager = engine::Handle<Villager>(villager);
    // The villager receives a raw pointer to this card, while the card keeps only a handle to the
    // villager.
    villager.SetOptionCardReference(this);
}

void OptionCard::SetInventoryText(std::string_view text) {
    if (engine::Text* inventory = inventoryText.get())
        inventory->SetText(std::string(text));
}

void OptionCard::Show(const engine::Handle<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* object = panel.get())
        object->SetActive(shown);
}

void OptionCard::SetFullPanelState(bool full) {
    Show(fullDisplayPanel, full);
}

void OptionCard::SetIdlePanelState(bool shown) {
    Show(idleDisplayPanel, shown);
}

void OptionCard::SetHarvestingPanelState(bool shown) {
    Show(harvestingDisplayPanel, shown);
}

// A type with no entry in the icon map clears both pictures, so the previous resource's icons
// don't linger.
void OptionCard::UpdateHarvestedIcons(ResourceTypeEnum type) {
    const auto found = icons_.find(type);
    if (engine::Image* resource = harvestedResourceImage.get())
        resource->sprite = found == icons_.end() ? std::string() : found->second.resourceIcon;
    if (engine::Image* tool = harvestedToolImage.get())
        tool->sprite = found == icons_.end() ? std::string() : found->second.toolIcon;
}

// The percentage goes straight to the fill bar, unscaled. The time is cut to whole seconds, not
// rounded: 12.9 shows as "12s" on every timer text.
void OptionCard::UpdateWorkingtime(float time, float percent) {
    if (engine::Image* fill = harvestingProgressFillbar.get())
        fill->fillAmount = percent;
    const std::string text = std::to_string(static_cast<long long>(std::trunc(time))) + "s";
    for (const engine::Handle<engine::Text>& timer : workingTimerTexts) {
        if (engine::Text* shown = timer.get())
            shown->SetText(text);
    }
}

void OptionCard::SetHover(bool hovered) {
    if (engine::Image* background = backgroundImage.get())
        background->color = hovered ? backgroundColorHover : backgroundColor;
}

// Reads the rect's size delta, which leaves out any scaling; without a rect the width is 0.
float OptionCard::Width() const {
    const engine::RectTransform* rect = rectTransform.get();
    return rect ? rect->sizeDelta.x : 0.0f;
}

float OptionCard::Height() const {
    const engine::RectTransform* rect = rectTransform.get();
    return rect ? rect->sizeDelta.y : 0.0f;
}

// The relay must sit on the same object as the card; with no card there, every pointer event is
// dropped.
void CardPointerRelay::OnCreate() {
    card_ = engine::Handle<OptionCard>(GetComponent<OptionCard>());
}

void CardPointerRelay::OnPointerEnter(const engine::PointerEventData&) {
    if (card_)
        card_->OnClick_Enter();
}

void CardPointerRelay::OnPointerExit(const engine::PointerEventData&) {
    if (card_)
        card_->OnClick_Exit();
}

void CardPointerRelay::OnPointerDown(const engine::PointerEventData& data) {
    if (!card_)
        return;
    // The position goes first, so the press hook already works with where the finger is now.
    // Release and drag start keep the same order.
    card_->PointerAt(data.position);
    card_->OnClick_Down();
}

void CardPointerRelay::OnPointerUp(const engine::PointerEventData& data) {
    if (!card_)
        return;
    card_->PointerAt(data.position);
    card_->OnClick_Up();
}

void CardPointerRelay::OnPointerClick(const engine::PointerEventData&) {
    if (card_)
        card_->OnClick_OnClick();
}

void CardPointerRelay::OnBeginDrag(const engine::PointerEventData& data) {
    if (!card_)
        return;
    card_->PointerAt(data.position);
    card_->OnClick_BeginDrag();
}

// Dragging reports only the new position; the start of the drag was raised once by the begin
// event.
void CardPointerRelay::OnDrag(const engine::PointerEventData& data) {
    if (card_)
        card_->PointerAt(data.position);
}

}  // namespace game
