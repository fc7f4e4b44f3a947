/*
 * Lets a pick-up be taken once, by tap or by walker, and moves it when it is thrown out of a
 * harvest. Both ways in check the fire's reach and hasBeenCollected, then run the subclass's
 * Collected inside one GameAction. Collected relies on MarkTaken to close both ways in and on
 * ShrinkAway to remove the object. At creation, a stored mark puts the object away again.
 */
#include "game/map/PickUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/map/MapManager.h"
#include "game/persistence/GameAction.h"

namespace game {

void PickUp::OnCreate() {
    if (activeSave && StoredAsTaken())
        RestoreTaken();
    myCollider = engine::Handle<engine::Collider>(GetComponent<engine::Collider>());
}

bool PickUp::StoredAsTaken() const {
    const engine::Prefs* prefs = scene().prefs();
    const std::string key = StoreKey();
    // A mark of another kind reads as missing, so it leaves the pick-up in place.
    return prefs && !key.empty() && prefs->GetInt(key, 0) == kTaken;
}

void PickUp::RestoreTaken() {
    gameObject().SetActive(false);
}

bool PickUp::InReach() const {
    return MapManager::Instance && MapManager::Instance->InFireRadius(transform().position());
}

void PickUp::OnPointerTap() {
    if (InReach() && interactionType != InteractionType::WALKIN && !hasBeenCollected)
        CollectAsOneAction();
}

void PickUp::OnTriggerEnter(engine::Collider& other) {
    // Played ahead of the player (time away), nothing is claimed: the pick-up waits to be seen.
    if (interactionType != InteractionType::WALKIN || hasBeenCollected || scene().fastForwarding())
        return;
    if (InReach() && other.gameObject().CompareTag(kWalkerTag))
        CollectAsOneAction();
}

// The mark and the reward are stored together, at once: a kill never keeps one without the other.
void PickUp::CollectAsOneAction() {
    // The named local lives until Collected returns, so what is stored there falls within the
    // action.
    const GameAction action(scene());
    Collected();
}

void PickUp::MarkTaken() {
    // Set even when nothing is stored, so a second tap during the shrink gives nothing.
    hasBeenCollected = true;
    const std::string key = StoreKey();
    if (!activeSave || key.empty())
        return;
    if (engine::Prefs* prefs = scene().prefs())
        prefs->SetInt(key, kTaken);
}

void PickUp::ShrinkAway() {
    engine::TweenManager& tweens = scene().tweens();
    // Must come before Scale, or it would end the shrink as well.
    tweens.Kill(gameObject());
    // A handle rather than this, as the object may be gone when the tween ends.
    const engine::Handle<engine::GameObject> self(gameObject());
    tweens.Scale(transform(), 0.0f, kShrinkSeconds).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (engine::GameObject* object = self.get())
            object->SetActive(false);
    });
}

void PickUp::DroppingAnimation(const engine::Vec3& spawn, const engine::Vec3& forward) {
    transform().SetPosition(spawn);
    // From (4, 1, 6) with forward (0, 0, 1) the landing is (4, 0, 4.3): 1.7 back, at height zero.
    engine::Vec3 landing = spawn - forward * kDropDistance;
    landing.y = 0.0f;
    EnableColliderWhenLanded(landing, kDropPower, kDropSeconds);
}

void PickUp::DroppingAnimationBoost(const engine::Vec3& spawn, const engine::Transform& villager) {
    transform().SetPosition(spawn);
    // Off during the flight; the landing callback turns it on again.
    if (engine::Collider* collider = myCollider.get())
        collider->SetEnabled(false);
    engine::Vec3 landing = villager.position() + engine::Vec3(kBoostAlongX, 0.0f, kBoostAlongZ);
    landing.y = 0.0f;
    EnableColliderWhenLanded(landing, kBoostPower, kBoostSeconds);
}

// Relies on OnCreate having filled myCollider; before that, landing enables nothing.
void PickUp::EnableColliderWhenLanded(engine::Vec3 landing, float power, double seconds) {
    const engine::Handle<engine::Collider> collider = myCollider;
    scene().tweens().Jump(transform(), landing, power, 1, seconds).OnComplete([collider] {
        if (engine::Collider* landed = collider.get())
            landed->SetEnabled(true);
    });
}

}  // namespace game
