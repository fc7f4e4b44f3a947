#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "game/economy/ResourceDataSO.h"
#include "game/villagers/CardData.h"
#include "game/villagers/VillagerPorts.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Villager;
struct VillagerDataSO;

// One villager's card in the deck: it shows the villager's name and how full it is, and hands its
// pointer events to the deck, which animates it.
class OptionCard : public engine::Component, public OptionCardPort {
public:
    using OnCardVisualAction = std::function<void(OptionCard&)>;

    // The resource and tool pictures of one resource type.
    struct ResourceIcons {
        ResourceTypeEnum resourceType = ResourceTypeEnum::Wood;
        std::string resourceIcon;  ///< sprite name
        std::string toolIcon;      ///< sprite name
    };

    // --- set by the deck ----------------------------------------------------------------------
    OnCardVisualAction OnHoverStart, OnHoverEnd, OnDown, OnUp, OnBeginDrag, OnClick;
    std::unique_ptr<GenericData> genericData;  ///< the payload
    // Where the pointer is while this card is pressed, screen pixels.
    std::function<void(engine::Vec2)> OnPointerMoved;

    // --- editor data --------------------------------------------------------------------------
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::RectTransform> rectTransform;  ///< its slot in the deck
    engine::Handle<engine::RectTransform> shiftPivot;     ///< pushed aside by a hovered neighbour
    engine::Handle<engine::RectTransform> pivot;          ///< lifted and scaled by hover and selection
    engine::Handle<engine::RectTransform> scalePivot;     ///< the pop-in scale
    engine::Handle<engine::Image> selectedImage;          ///< on while selected or dragged
    engine::Handle<engine::Image> backgroundImage;        ///< the hit area; its colour shows hover
    engine::Color backgroundColor{};
    engine::Color backgroundColorHover{};
    engine::Handle<engine::Text> cardNameText;
    engine::Handle<engine::Text> inventoryText;
    engine::Handle<engine::GameObject> fullDisplayPanel;
    engine::Handle<engine::GameObject> idleDisplayPanel;
    engine::Handle<engine::GameObject> harvestingDisplayPanel;
    engine::Handle<engine::Image> harvestingProgressFillbar;
    std::vector<engine::Handle<engine::Text>> workingTimerTexts;
    engine::Handle<engine::Image> harvestedResourceImage;
    engine::Handle<engine::Image> harvestedToolImage;
    std::vector<ResourceIcons> resourceIconsArray;

    void OnCreate() override;

    // --- pointer events, forwarded to the deck (bound by CardPointerRelay) ---------------------
    void OnClick_Enter() { Raise(OnHoverStart); }
    void OnClick_Exit() { Raise(OnHoverEnd); }
    void OnClick_Down() { Raise(OnDown); }
    void OnClick_Up() { Raise(OnUp); }
    void OnClick_BeginDrag() { Raise(OnBeginDrag); }
    void OnClick_OnClick() { Raise(OnClick); }
    // The finger pressing the card is here now.
    void PointerAt(engine::Vec2 screen) {
        if (OnPointerMoved)
            OnPointerMoved(screen);
    }

    // --- what it shows ------------------------------------------------------------------------
    OptionCard& SetData(const VillagerDataSO& data);
    // Links both ways: the card's villager and the villager's card.
    void SetVillagerReference(Villager& villager);
    Villager* GetVillagerReference() const { return myVillager.get(); }
    void SetInventoryText(std::string_view text) override;
    void SetFullPanelState(bool full) override;
    void SetIdlePanelState(bool shown);
    void SetHarvestingPanelState(bool shown);
    void UpdateHarvestedIcons(ResourceTypeEnum type);
    void UpdateWorkingtime(float time, float percent);
    void SetHover(bool hovered);
    float Width() const;
    float Height() const;

private:
    void Raise(const OnCardVisualAction& hook);
    static void Show(const engine::Handle<engine::GameObject>& panel, bool shown);

    std::map<ResourceTypeEnum, ResourceIcons> icons_;
    engine::Handle<Villager> myVillager;
};

// Binds a card's pointer events to its operations: enter, exit, down, up, begin drag and click, and
// where the finger is while it presses the card.
class CardPointerRelay : public engine::Component,
                         public engine::PointerEnterHandler,
                         public engine::PointerExitHandler,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler,
                         public engine::PointerClickHandler,
                         public engine::BeginDragHandler,
                         public engine::DragHandler {
public:
    void OnCreate() override;
    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;

private:
    engine::Handle<OptionCard> card_;
};

}  // namespace game
