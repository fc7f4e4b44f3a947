/*
 * Runs the row of cards: it lays them out, lifts, pushes aside and fades them, and turns pointer
 * events into a selection or a drag. Cards come from a pool through GetNewCard, join the row with
 * AddCard, and get their handlers and state from Setup, which has to run before a card can be
 * dragged. A drag goes from OnDrag through Tick, which pulls the card after the finger, to OnDrop
 * or CancelDrag. currentOptionCardVD names the selected card, DraggingCard tells a drag from a
 * click selection, and following_ tells Tick to move the card.
 */
#include "game/villagers/DeckManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/villagers/OptionCard.h"
#include "game/villagers/Villager.h"

namespace game {

namespace {

using engine::Vec2;

// Moves an element's anchored position; the tween belongs to the element's rectangle, so that its
// moves stop apart from its scale.
engine::TweenHandle MoveTo(engine::TweenManager& tweens, engine::RectTransform& rect, Vec2 to, double seconds,
                           engine::Ease ease) {
    // The tween keeps a handle, so a rectangle destroyed in mid-move is simply no longer written
    // to.
    const engine::Handle<engine::RectTransform> target(rect);
    return tweens
        .Property<Vec2>([target] { return target ? target->anchoredPosition : Vec2(0.0f); },
                        [target](const Vec2& at) {
                            if (engine::RectTransform* moved = target.get())
                                moved->anchoredPosition = at;
                        },
                        to, seconds, &rect)
        .SetEase(ease);
}

void ScaleTo(engine::TweenManager& tweens, engine::RectTransform& rect, float to, double seconds,
             engine::Ease ease) {
    tweens.Kill(rect.gameObject());
    tweens.Scale(rect.transform(), to, seconds).SetEase(ease);
}

}  // namespace

DeckManager* DeckManager::Instance = nullptr;

void DeckManager::OnCreate() {
    Instance = this;
}

void DeckManager::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

// The card joins the row only with AddCard; the pooled objects must carry an OptionCard.
OptionCard& DeckManager::GetNewCard() {
    engine::Transform* parent = rectTransform ? &rectTransform->transform() : &transform();
    engine::GameObject& object = pool->Get(engine::Vec3(0.0f), engine::kIdentityRotation, parent);
    return *object.GetComponent<OptionCard>();
}

void DeckManager::AddCard(OptionCard& card) {
    cards.emplace_back(card);
}

std::vector<OptionCard*> DeckManager::Cards() const {
    std::vector<OptionCard*> live;
    for (const engine::Handle<OptionCard>& card : cards) {
        if (OptionCard* alive = card.get())
            live.push_back(alive);
    }
    return live;
}

const DeckManager::OptionCardVD* DeckManager::StateOf(const OptionCard& card) const {
    const auto found = vData.find(&card);
    return found == vData.end() ? nullptr : &found->second;
}

DeckManager::OptionCardVD* DeckManager::Current() const {
    const OptionCard* card = currentOptionCardVD.get();
    if (!card)
        return nullptr;
    const auto found = vData.find(card);
    return found == vData.end() ? nullptr : const_cast<OptionCardVD*>(&found->second);
}

OptionCard* DeckManager::SelectedCard() const {
    return currentOptionCardVD.get();
}

void DeckManager::Setup() {
    // Starting over forgets every slot, so PlaceCards treats each card as new: it is put straight
    // in place and pops in.
    vData.clear();
    const std::vector<OptionCard*> live = Cards();
    for (std::size_t i = 0; i < live.size(); ++i) {
        OptionCard& card = *live[i];
        // A card that is not active gets no state, and OnDrag ignores cards without one.
        if (!card.gameObject().activeInHierarchy())
            continue;
        card.OnHoverStart = [this](OptionCard& c) { OnHoverStart(c); };
        card.OnHoverEnd = [this](OptionCard& c) { OnHoverEnd(c); };
        card.OnDown = [this](OptionCard& c) { OnPick(c); };
        card.OnUp = [this](OptionCard& c) { OnDrop(c); };
        card.OnBeginDrag = [this](OptionCard& c) { OnDrag(c); };
        card.OnClick = [this](OptionCard& c) { OnClick(c); };
        // Only the finger on the dragged card moves it: a second finger on another card is ignored.
        const engine::Handle<OptionCard> self(card);
        card.OnPointerMoved = [this, self](Vec2 at) {
            if (!DraggingCard || currentOptionCardVD.get() == self.get())
                pointer_ = at;
        };
        // The index in the row is kept as the draw order to which RestoreDrawOrder returns the
        // card after a drag.
        vData[&card] = OptionCardVD{self, std::nullopt, static_cast<int>(i), {}};
    }
    PlaceCards();
}

void DeckManager::PlaceCards() {
    const std::vector<OptionCard*> live = Cards();
    if (live.empty() || vData.empty())
        return;
    float widths = 0.0f;
    for (const OptionCard* card : live)
        widths += card->Width();
    const float deckWidth = rectTransform ? rectTransform->rect().size.x : 0.0f;
    // Up to two cards get a gap taken from a card's width; more share the row's width and overlap
    // when they do not fit. With 240 to fill and three cards 100 wide, spacing is (240 - 300) / 3
    // = -20.
    spacing = vData.size() <= 2 ? kFewCardsGap * vData.begin()->second.card->Width()
                                : (kRowShare * deckWidth - widths) / static_cast<float>(live.size());
    const float half = (widths + spacing * static_cast<float>(live.size() - 1)) / 2.0f;
    // Starting half a width back makes each slot a card's centre, with a row of equal cards
    // centred on 0. Three cards 100 wide with spacing -20 give half = 130 and slots at -80, 0 and
    // 80.
    float accumulator = -0.5f * live.front()->Width();
    for (OptionCard* card : live) {
        card->transform().SetLocalScale(engine::Vec3(1.0f));
        accumulator += card->Width() + spacing;
        const auto state = vData.find(card);
        if (state != vData.end())
            Place(state->second, Vec2(accumulator - spacing - half, 0.0f));
    }
}

void DeckManager::Place(OptionCardVD& state, Vec2 slot) {
    OptionCard& card = *state.card;
    engine::RectTransform* rect = card.rectTransform.get();
    if (!rect)
        return;
    engine::TweenManager& tweens = scene().tweens();
    // A card that already has a slot glides to the new one from wherever it is; a new card is set
    // there at once and grows from nothing.
    if (state.localPos) {
        state.localPos = slot;
        tweens.Kill(*rect);
        MoveTo(tweens, *rect, slot, kPlaceSeconds, engine::Ease::OutSine);
        return;
    }
    state.localPos = slot;
    rect->anchoredPosition = slot;
    if (engine::RectTransform* pop = card.scalePivot.get()) {
        pop->transform().SetLocalScale(engine::Vec3(0.0f));
        ScaleTo(tweens, *pop, 1.0f, kPopSeconds, engine::Ease::OutBack);
    }
}

// The card leaves the row, the states and the selection before it is reset and handed to the pool,
// so that PlaceCards closes the gap among the cards that stay.
void DeckManager::RemoveCard(OptionCard& card) {
    std::erase_if(cards, [&card](const engine::Handle<OptionCard>& held) { return held.get() == &card; });
    vData.erase(&card);
    if (currentOptionCardVD.get() == &card) {
        currentOptionCardVD.Reset();
        DraggingCard = following_ = false;
    }
    ResetCard(card);
    pool->Release(card.gameObject());
    if (!Cards().empty()) {
        PlaceCards();
        UnshiftAll();
    }
}

// Empties the row at once: cards are reset before the pool takes them back, and the drag and
// selection end without any glide home.
void DeckManager::Deconstruct() {
    for (auto& [key, state] : vData) {
        if (OptionCard* card = state.card.get()) {
            state.fadeTween.Kill();
            ResetCard(*card);
            pool->Release(card->gameObject());
        }
    }
    cards.clear();
    vData.clear();
    currentOptionCardVD.Reset();
    DraggingCard = following_ = false;
}

// Back to a card fresh from the pool: no tweens, rest pose, opaque, taking hits, no villager.
void DeckManager::ResetCard(OptionCard& card) {
    engine::TweenManager& tweens = scene().tweens();
    for (const engine::Handle<engine::RectTransform>& part :
         {card.scalePivot, card.shiftPivot, card.pivot, card.rectTransform}) {
        if (engine::RectTransform* rect = part.get()) {
            // Moves belong to the rectangle and scales to the game object, so both owners have to
            // be cleared.
            tweens.Kill(*rect);
            tweens.Kill(rect->gameObject());
        }
    }
    if (engine::CanvasGroup* group = card.canvasGroup.get()) {
        // A fade left running would overwrite the alpha set next.
        tweens.Kill(*group);
        group->alpha = 1.0f;
    }
    if (engine::RectTransform* pop = card.scalePivot.get())
        pop->transform().SetLocalScale(engine::Vec3(1.0f));
    if (engine::RectTransform* lift = card.pivot.get()) {
        lift->transform().SetLocalScale(engine::Vec3(1.0f));
        lift->anchoredPosition = Vec2(0.0f);
    }
    if (engine::RectTransform* shift = card.shiftPivot.get())
        shift->anchoredPosition = Vec2(0.0f);
    SetHitArea(card, true);
    SetHighlight(card, false);
    card.SetHover(false);
    if (Villager* villager = card.GetVillagerReference())
        villager->SetOptionCardReference(nullptr);
    card.genericData.reset();
}

void DeckManager::OnDeckResized() {
    if (!Cards().empty())
        PlaceCards();
}

// --- poses ----------------------------------------------------------------------------------

void DeckManager::Lift(OptionCard& card, float scale) {
    engine::RectTransform* lift = card.pivot.get();
    if (!lift)
        return;
    engine::TweenManager& tweens = scene().tweens();
    tweens.Kill(*lift);
    // Interface space runs downwards, so a lift is a negative y.
    MoveTo(tweens, *lift, Vec2(0.0f, -kLiftShare * card.Height()), kLiftSeconds, engine::Ease::OutBack);
    // This kills the object's scale tweens after the move has begun; the move goes on because the
    // rectangle owns it.
    ScaleTo(tweens, *lift, scale, kLiftSeconds, engine::Ease::OutBack);
}

void DeckManager::Lower(OptionCard& card, double seconds) {
    engine::RectTransform* lift = card.pivot.get();
    if (!lift)
        return;
    engine::TweenManager& tweens = scene().tweens();
    tweens.Kill(*lift);
    MoveTo(tweens, *lift, Vec2(0.0f), seconds, engine::Ease::Linear);
    ScaleTo(tweens, *lift, 1.0f, seconds, engine::Ease::Linear);
}

void DeckManager::PushNeighbours(const OptionCard& from) {
    const OptionCardVD* pushed = StateOf(from);
    if (!pushed || !pushed->localPos)
        return;
    // Kept at or below 0, so that the shift below can only lead away from the card, never toward
    // it.
    const float space = std::min(kPushShare * spacing, 0.0f);
    engine::TweenManager& tweens = scene().tweens();
    for (auto& [key, state] : vData) {
        OptionCard* card = state.card.get();
        engine::RectTransform* shift = card ? card->shiftPivot.get() : nullptr;
        if (!shift || !state.localPos)
            continue;
        const float d = pushed->localPos->x - state.localPos->x;
        // With space = -10 and the card at 0, a neighbour at -80 has d = 80 and shifts by -10, one
        // at 80 shifts by +10, and the card itself by 0.
        const float direction = d > 0.0f ? 1.0f : (d < 0.0f ? -1.0f : 0.0f);
        tweens.Kill(*shift);
        MoveTo(tweens, *shift, Vec2(direction * space, 0.0f), kShiftSeconds, engine::Ease::InOutSine);
    }
}

void DeckManager::UnshiftAll() {
    engine::TweenManager& tweens = scene().tweens();
    for (auto& [key, state] : vData) {
        OptionCard* card = state.card.get();
        if (engine::RectTransform* shift = card ? card->shiftPivot.get() : nullptr) {
            tweens.Kill(*shift);
            MoveTo(tweens, *shift, Vec2(0.0f), kShiftSeconds, engine::Ease::InOutSine);
        }
    }
}

void DeckManager::SetHighlight(OptionCard& card, bool on) {
    if (engine::Image* highlight = card.selectedImage.get())
        highlight->gameObject().SetActive(on);
}

void DeckManager::SetHitArea(OptionCard& card, bool takesHits) {
    if (engine::Image* background = card.backgroundImage.get())
        background->raycastTarget = takesHits;
}

void DeckManager::DrawOnTop(OptionCard& card) {
    card.transform().SetAsLastSibling();
}

void DeckManager::RestoreDrawOrder(const OptionCardVD& state) {
    // A negative index would turn into a huge one in the cast, hence the floor of 0.
    if (OptionCard* card = state.card.get())
        card->transform().SetSiblingIndex(static_cast<std::size_t>(std::max(state.sortIndex, 0)));
}

void DeckManager::Fade(OptionCardVD& state, float alpha, double seconds, engine::Ease ease) {
    state.fadeTween.Kill();
    state.fadeTarget = alpha;
    OptionCard* card = state.card.get();
    engine::CanvasGroup* group = card ? card->canvasGroup.get() : nullptr;
    if (!group)
        return;
    const engine::Handle<engine::CanvasGroup> target(*group);
    state.fadeTween = scene()
                          .tweens()
                          .To<float>(
                              group->alpha, alpha, seconds,
                              [target](const float& value) {
                                  if (engine::CanvasGroup* faded = target.get())
                                      faded->alpha = value;
                              },
                              group)
                          .SetEase(ease);
}

void DeckManager::OnEnteredDeckArea(bool insideCardArea) {
    OptionCardVD* state = Current();
    if (!state)
        return;
    const float alpha = insideCardArea ? 1.0f : (DraggingCard ? kDraggedOutsideAlpha : kSelectedOutsideAlpha);
    // Asked every frame of a drag: a fade already on its way there goes on rather than restarting.
    if (state->fadeTween.IsPlaying() && state->fadeTarget == alpha)
        return;
    Fade(*state, alpha, kFadeSeconds, engine::Ease::Linear);
}

// --- pointer handlers -----------------------------------------------------------------------

void DeckManager::OnHoverStart(OptionCard& card) {
    card.SetHover(true);
    // While a card is selected, hovering marks the card but leaves all poses alone.
    if (currentOptionCardVD)
        return;
    Lift(card, kHoverScale);
    PushNeighbours(card);
}

void DeckManager::OnHoverEnd(OptionCard& card) {
    if (DraggingCard)
        return;
    card.SetHover(false);
    if (currentOptionCardVD)
        return;
    Lower(card, kLowerSeconds);
    UnshiftAll();
}

void DeckManager::OnPick(OptionCard&) {
    // A press on another card while one is dragged is a second finger: the drag goes on.
    if (!following_)
        DraggingCard = false;
}

void DeckManager::OnDrag(OptionCard& card) {
    if (DraggingCard || !StateOf(card))
        return;
    DraggingCard = true;
    currentOptionCardVD = engine::Handle<OptionCard>(card);
    FollowFinger(card);
    SetHighlight(card, true);
    // Raised last, so that listeners find the card selected and following; CharacterDirector
    // starts its placement from here.
    OnDragAndPick.Invoke();
}

void DeckManager::FollowFinger(OptionCard& card) {
    Lift(card, kSelectedScale);
    DrawOnTop(card);
    engine::RectTransform* rect = card.rectTransform.get();
    if (!rect)
        return;
    // Keeps the grabbed point under the finger: a card at (40, 0) taken at (50, -10) has an offset
    // of (-10, 10), which Tick adds to each new pointer position.
    grabOffset_ = rect->anchoredPosition - PointerInDeck(pointer_);
    // The dragged card takes no hits, so it does not cover what lies beneath the finger.
    SetHitArea(card, false);
    scene().tweens().Kill(*rect);
    following_ = true;
}

Vec2 DeckManager::PointerInDeck(Vec2 screen) const {
    const engine::RectTransform* deck = rectTransform.get();
    const std::optional<Vec2> local = deck ? deck->ScreenToLocal(screen) : std::nullopt;
    return local.value_or(Vec2(0.0f));
}

void DeckManager::Tick() {
    if (!following_)
        return;
    // Switched off, the interface sends no release: the held card would never come back.
    if (!scene().eventSystem().enabled()) {
        CancelDrag();
        return;
    }
    OptionCard* card = currentOptionCardVD.get();
    engine::RectTransform* rect = card ? card->rectTransform.get() : nullptr;
    if (!rect) {
        following_ = false;
        return;
    }
    // Eases toward the finger over kFollowSeconds, recomputed from the finger every frame.
    const Vec2 target = PointerInDeck(pointer_) + grabOffset_;
    // A frame a quarter as long as kFollowSeconds closes a quarter of the gap; one as long or
    // longer lands on the target. Unscaled time keeps the pace when game time is slowed or
    // stopped.
    const float step = std::min(1.0f, static_cast<float>(clock().unscaledDeltaTime() / kFollowSeconds));
    rect->anchoredPosition += (target - rect->anchoredPosition) * step;
}

void DeckManager::OnDrop(OptionCard& card) {
    if (!DraggingCard || currentOptionCardVD.get() != &card)
        return;
    // Raised while the card is still selected, as CharacterDirector finds its villager through
    // SelectedCard.
    OnCardDropped.Invoke();
    // Looked up after the event, since a listener may have removed the card, which clears the
    // selection.
    OptionCardVD* state = Current();
    if (!state)
        return;
    if (card.genericData && !card.genericData->CanAct()) {
        DraggingCard = false;
        return;
    }
    SetHitArea(card, false);
    ReturnCard(*state);
}

void DeckManager::ReturnCard(OptionCardVD& state) {
    // Tick must let go before the glide home starts, or it would pull the card back to the finger.
    following_ = false;
    OptionCard& card = *state.card;
    RestoreDrawOrder(state);
    Fade(state, 1.0f, kReturnFadeSeconds, engine::Ease::InSine);
    engine::RectTransform* rect = card.rectTransform.get();
    engine::TweenManager& tweens = scene().tweens();
    if (rect)
        tweens.Kill(*rect);
    // The selection ends now, not when the glide does, so the card can be taken again on its way.
    // The state stays usable because vData holds it, not the selection.
    EndReturn(card);
    if (rect && state.localPos)
        MoveTo(tweens, *rect, *state.localPos, kReturnSeconds, engine::Ease::OutSine);
}

void DeckManager::CancelDrag() {
    OptionCardVD* state = Current();
    if (!DraggingCard || !state || !state->card) {
        following_ = false;
        DraggingCard = false;
        return;
    }
    // CharacterDirector stops its placement and hides the spot on this event, so no villager is
    // sent.
    OnDragCanceled.Invoke();
    ReturnCard(*state);
}

void DeckManager::EndReturn(OptionCard& card) {
    currentOptionCardVD.Reset();
    DraggingCard = false;
    Lower(card, kLowerSeconds);
    card.SetHover(false);
    SetHighlight(card, false);
    UnshiftAll();
    SetHitArea(card, true);
}

// A click toggles: the selected card is let go, another one takes its place, so at most one stands
// selected.
void DeckManager::OnClick(OptionCard& card) {
    if (DraggingCard)
        return;
    if (currentOptionCardVD.get() == &card) {
        // Has to come before the selection is reset, as Current finds the state through it.
        // Stopping the fade first keeps it from overwriting the full alpha.
        if (OptionCardVD* state = Current()) {
            state->fadeTween.Kill();
            if (engine::CanvasGroup* group = card.canvasGroup.get())
                group->alpha = 1.0f;
        }
        // Let go but still under the pointer, the card falls back to the hover pose rather than to
        // rest.
        Lift(card, kHoverScale);
        SetHighlight(card, false);
        currentOptionCardVD.Reset();
    } else {
        if (OptionCard* previous = currentOptionCardVD.get()) {
            Lower(*previous, kLowerSeconds);
            SetHighlight(*previous, false);
        }
        currentOptionCardVD = engine::Handle<OptionCard>(card);
        SetHighlight(card, true);
        Lift(card, kSelectedScale);
        OnClickAndPick.Invoke();
    }
    // Runs in both cases: the shifts are set anew around this card, replacing those made for the
    // former one.
    PushNeighbours(card);
}

}  // namespace game
