/*
 * Turns the drag of a villager's card into a walk. The deck's events drive it: a drag starts a
 * routine that calls FollowPointer every frame, a drop reads what that routine last left, and a
 * cancel only clears up. An active target spot means the last frame found ground to walk on, and
 * spotTarget_ then holds the point; OnDrop relies on both. The deck must still hold the card as
 * selected when it reports the drop.
 */
#include "game/villagers/CharacterDirector.h"

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/map/NavigationSpotIndicator.h"
#include "game/map/PickUp.h"
#include "game/villagers/CardData.h"
#include "game/villagers/DeckManager.h"
#include "game/villagers/OptionCard.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerHarvestingSystem.h"
#include "game/villagers/VillagerMovement.h"
#include "game/villagers/VillagersManager.h"

namespace game {

namespace {

// Null when no card is selected, when its payload is not a CardData, or when the villager's handle
// is empty.
Villager* SelectedVillager(const DeckManager& deck) {
    const OptionCard* card = deck.SelectedCard();
    const auto* data = card ? dynamic_cast<const CardData*>(card->genericData.get()) : nullptr;
    return data ? data->GetVillager() : nullptr;
}

// The nearest untaken pick-up that a walker takes, in the fire's reach and under the ring.
const PickUp* WalkInPickUpUnder(engine::Scene& scene, const engine::Vec3& spot) {
    const PickUp* nearest = nullptr;
    float best = CharacterDirector::kPickUpAimRadius;
    for (const PickUp* pickUp : scene.FindAll<PickUp>()) {
        if (pickUp->interactionType != PickUp::InteractionType::WALKIN || pickUp->HasBeenCollected() ||
            !pickUp->InReach())
            continue;
        const engine::Vec3 at = pickUp->transform().position();
        // Height is ignored, and the strict comparison leaves out a pick-up exactly
        // kPickUpAimRadius away; at equal distances the first one found stays.
        const float apart = glm::length(engine::Vec2(at.x - spot.x, at.z - spot.z));
        if (apart < best) {
            best = apart;
            nearest = pickUp;
        }
    }
    return nearest;
}

}  // namespace

void CharacterDirector::OnCreate() {
    if (targetSpotTemplate.empty())
        return;
    engine::GameObject& marker =
        scene().Instantiate(targetSpotTemplate, engine::Vec3(0.0f), engine::kIdentityRotation, &transform());
    // Hidden until a drag finds ground; without a template the handle stays empty and drops send
    // nobody.
    marker.SetActive(false);
    targetSpotObject = engine::Handle<engine::GameObject>(marker);
}

void CharacterDirector::OnFirstTick() {
    DeckManager* deck = deckManager.get();
    if (!deck)
        return;
    // Dropping the old tokens first keeps one subscription per event should this run again.
    deck->OnCardDropped.Unsubscribe(dropToken_);
    deck->OnDragAndPick.Unsubscribe(dragToken_);
    deck->OnDragCanceled.Unsubscribe(cancelToken_);
    dropToken_ = deck->OnCardDropped.Subscribe([this] { OnDrop(); });
    dragToken_ = deck->OnDragAndPick.Subscribe([this] { OnDrag(); });
    cancelToken_ = deck->OnDragCanceled.Subscribe([this] {
        StopRoutine(placement_);
        HideSpot();
    });
}

void CharacterDirector::OnDestroy() {
    if (DeckManager* deck = deckManager.get()) {
        deck->OnCardDropped.Unsubscribe(dropToken_);
        deck->OnDragAndPick.Unsubscribe(dragToken_);
        deck->OnDragCanceled.Unsubscribe(cancelToken_);
    }
}

void CharacterDirector::OnDrag() {
    // One placement routine at a time, as PlacementSequence has no end of its own and runs until
    // stopped.
    StopRoutine(placement_);
    placement_ = StartRoutine(PlacementSequence());
}

engine::Routine CharacterDirector::PlacementSequence() {
    while (true) {
        FollowPointer();
        co_await engine::NextFrame();
    }
}

void CharacterDirector::FollowPointer() {
    DeckManager* deck = deckManager.get();
    engine::GameObject* spot = targetSpotObject.get();
    if (!deck || !spot)
        return;
    const engine::Vec2 pointer = deck->PointerPosition();
    const engine::RectTransform* area = deckRect.get();
    const bool inside = area && area->ContainsScreenPoint(pointer);
    // The deck fades the card by this, so it is told before any early return below.
    deck->OnEnteredDeckArea(inside);
    if (inside) {
        HideSpot();
        return;
    }
    const engine::Camera* camera = scene().mainCamera();
    if (!camera)
        return;
    // The spot shows a little above the finger, so the finger does not hide it.
    const float lift = indicatorScreenOffset * scene().input().screenSize().x;
    // Screen y runs downwards, so subtracting raises the point: on a screen 1080 wide an offset of
    // 0.1 lifts it by 108.
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vec2(pointer.x, pointer.y - lift));
    engine::RaycastHit hit;
    const bool onGround = scene().physics().Raycast(ray, groundLayer, &hit) &&
                          hit.collider->gameObject().CompareTag(kGroundTag) && Walkable(hit.point);
    // Off the ground or where nobody can walk there is no spot, and a drop there sends nobody.
    if (!onGround) {
        HideSpot();
        return;
    }
    if (!spot->activeSelf()) {
        // A hidden spot appears only for a villager and starts right at the hit, so it does not
        // glide in from where it was last shown.
        Villager* villager = SelectedVillager(*deck);
        if (!villager)
            return;
        spot->transform().SetPosition(hit.point);
        spot->SetActive(true);
        if (auto* indicator = spot->GetComponent<NavigationSpotIndicator>())
            indicator->SetCurrentVillager(villager->GetVillagerHarvestingSystem());
    }
    spotTarget_ = hit.point;
    engine::TweenManager& tweens = scene().tweens();
    // Each frame aims the glide anew; the former move has to stop first, or two would pull at the
    // spot.
    tweens.Kill(*spot);
    tweens.Move(spot->transform(), hit.point, kSpotMoveSeconds);
}

bool CharacterDirector::Walkable(const engine::Vec3& point) const {
    const engine::NavSurface* ground = engine::NavSurface::Of(scene());
    // With no navigation surface every point passes; with one, the nearest walkable point may lie
    // up to kWalkableTolerance away, measured flat, so 0.5 passes and 0.7 does not.
    if (!ground)
        return true;
    const std::optional<engine::Vec3> nearest = ground->NearestPoint(point);
    if (!nearest)
        return false;
    const engine::Vec2 apart(nearest->x - point.x, nearest->z - point.z);
    return glm::length(apart) <= kWalkableTolerance;
}

void CharacterDirector::HideSpot() {
    if (engine::GameObject* spot = targetSpotObject.get()) {
        scene().tweens().Kill(*spot);
        spot->SetActive(false);
    }
}

void CharacterDirector::OnDrop() {
    StopRoutine(placement_);
    DeckManager* deck = deckManager.get();
    engine::GameObject* spot = targetSpotObject.get();
    Villager* villager = deck ? SelectedVillager(*deck) : nullptr;
    // A hidden spot marks a drop on the deck or off walkable ground: nobody is sent, and the card
    // fades back to full.
    if (!deck || !spot || !spot->activeSelf() || !villager) {
        if (deck)
            deck->OnEnteredDeckArea(true);
        return;
    }
    // Where the finger was last seen on the ground, not where the spot's glide has got to. A ring
    // on a pick-up that walkers take is aimed at it: the villager walks over it, even where trees
    // round the spot would otherwise stop him a step short.
    const PickUp* aimed = WalkInPickUpUnder(scene(), spotTarget_);
    VillagerMovement* movement = villager->GetVillagerMovement();
    if (aimed && movement)
        movement->WalkToSpot(aimed->transform().position());
    else if (VillagersManager* population = VillagersManager::Current())
        population->SetVillagerDestinationFromCard(*villager, spotTarget_);
    HideSpot();
}

}  // namespace game
