#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/GameFlowPorts.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

class OptionCard;

// The row of villager cards along the bottom of the screen. A card lifts under the finger and
// pushes overlapping neighbours aside; dragged out of the row it follows the finger, fades as it
// leaves the deck area, and flies back to its slot when released (the placement logic decides what
// the drop does). One for the whole game; emptied at each world switch and refilled as villagers
// appear.
class DeckManager : public engine::Component, public DeckPort {
public:
    static DeckManager* Instance;

    static constexpr float kDefaultSpacing = 50.0f;
    static constexpr float kHoverScale = 1.1f;
    static constexpr float kSelectedScale = 1.2f;
    static constexpr float kLiftShare = 0.2f;      ///< hover and selected lift, of the card's height
    static constexpr float kPushShare = 0.75f;     ///< of an overlap, how far neighbours move aside
    static constexpr float kRowShare = 0.975f;     ///< of the deck's width the row may fill
    static constexpr float kFewCardsGap = 0.25f;   ///< of a card's width, between two cards or fewer
    static constexpr double kPlaceSeconds = 0.2;   ///< a card moving to its new slot
    static constexpr double kPopSeconds = 0.3;     ///< a new card popping in
    static constexpr double kLiftSeconds = 0.25;   ///< into the hover or selected pose
    static constexpr double kLowerSeconds = 0.1;   ///< back to rest
    static constexpr double kShiftSeconds = 0.1;   ///< neighbours moving aside and back
    static constexpr double kFadeSeconds = 0.175;  ///< fading in or out of the deck area
    static constexpr double kReturnFadeSeconds = 0.35;
    static constexpr double kReturnSeconds = 0.25;   ///< flying back to the slot
    static constexpr double kFollowSeconds = 0.025;  ///< how far behind the finger a dragged card trails
    static constexpr float kDraggedOutsideAlpha = 0.0f;
    static constexpr float kSelectedOutsideAlpha = 0.5f;

    // A card's animation state, owned by the deck.
    struct OptionCardVD {
        engine::Handle<OptionCard> card;
        std::optional<engine::Vec2> localPos;  ///< its slot; none until first placed
        int sortIndex = 0;                     ///< its place in the list, to restore its drawing order
        engine::TweenHandle fadeTween;
        float fadeTarget = 1.0f;  ///< where the running fade is heading
    };

    // --- editor data --------------------------------------------------------------------------
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::RectTransform> rectTransform;  ///< the deck area; its width bounds the row
    std::unique_ptr<engine::GameObjectPool> pool;         ///< of card objects

    float spacing = kDefaultSpacing;  ///< gap between neighbours; negative when they overlap
    bool DraggingCard = false;

    engine::Event<> OnDragAndPick;   ///< a drag started
    engine::Event<> OnCardDropped;   ///< a dragged card was released
    engine::Event<> OnClickAndPick;  ///< a card was selected by a tap
    engine::Event<> OnDragCanceled;  ///< a drag ended without a drop: the card went back

    void OnCreate() override;
    void OnDestroy() override;
    void Tick() override;

    OptionCard& GetNewCard();
    void AddCard(OptionCard& card);
    void Setup();
    void RemoveCard(OptionCard& card);
    void Deconstruct() override;
    bool CardSelected() const { return SelectedCard() != nullptr; }
    OptionCard* SelectedCard() const;
    // Fades the current card: opaque inside the deck area; outside, clear while dragged and half
    // clear while selected by a tap.
    void OnEnteredDeckArea(bool insideCardArea);
    // The deck area changed size (the screen turned): the cards take their new slots.
    void OnDeckResized();

    // --- pointer handlers ---------------------------------------------------------------------
    void OnHoverStart(OptionCard& card);
    void OnHoverEnd(OptionCard& card);
    void OnPick(OptionCard& card);
    void OnDrag(OptionCard& card);
    void OnDrop(OptionCard& card);
    void OnClick(OptionCard& card);

    // Where the finger holding a card is now, screen pixels.
    engine::Vec2 PointerPosition() const { return pointer_; }
    std::vector<OptionCard*> Cards() const;
    const OptionCardVD* StateOf(const OptionCard& card) const;

private:
    void PlaceCards();
    void Place(OptionCardVD& state, engine::Vec2 slot);
    void PushNeighbours(const OptionCard& from);
    void UnshiftAll();
    void Lift(OptionCard& card, float scale);
    void Lower(OptionCard& card, double seconds);
    void FollowFinger(OptionCard& card);
    void ReturnCard(OptionCardVD& state);
    // The interface stopped taking input while a card was held: the card goes back, nobody moves.
    void CancelDrag();
    void EndReturn(OptionCard& card);
    void Fade(OptionCardVD& state, float alpha, double seconds, engine::Ease ease);
    void SetHighlight(OptionCard& card, bool on);
    void SetHitArea(OptionCard& card, bool takesHits);
    void DrawOnTop(OptionCard& card);
    void RestoreDrawOrder(const OptionCardVD& state);
    void ResetCard(OptionCard& card);
    engine::Vec2 PointerInDeck(engine::Vec2 screen) const;
    OptionCardVD* Current() const;

    std::vector<engine::Handle<OptionCard>> cards;  ///< in row order, left to right
    std::unordered_map<const OptionCard*, OptionCardVD> vData;
    engine::Handle<OptionCard> currentOptionCardVD;  ///< the selected or dragged card
    engine::Vec2 pointer_{0.0f};
    engine::Vec2 grabOffset_{0.0f};  ///< from the finger to the dragged card, deck units
    bool following_ = false;
};

}  // namespace game
