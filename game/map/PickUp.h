#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/SendMessage.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

// What a tool and a reward pick-up share: taken by a tap or by a walker once the fire's radius
// reaches it, remembered in the preference store, thrown out of a harvest by a jump, and shrunk
// away once taken.
class PickUp : public engine::Component, public engine::PointerTapHandler {
public:
    enum class InteractionType : std::int32_t {
        CLICK = 0,
        WALKIN = 1,
    };

    static constexpr const char* kWalkerTag = "Player";  ///< the walkers that take WALKIN pick-ups
    static constexpr int kTaken = 1;                     ///< the stored mark; any other value: not taken
    static constexpr double kShrinkSeconds = 0.2;
    // A throw out of a harvest lands behind the spot, along the thrower's forward direction.
    static constexpr float kDropDistance = 1.7f;
    static constexpr float kDropPower = 2.2f;
    static constexpr double kDropSeconds = 0.59;
    // A boosted throw lands beside a villager, to its right and towards the camera.
    static constexpr float kBoostAlongX = 1.9f;
    static constexpr float kBoostAlongZ = -2.9f;
    static constexpr float kBoostPower = 3.2f;
    static constexpr double kBoostSeconds = 0.9;

    // --- editor data ------------------------------------------------------------------------
    bool activeSave = true;             ///< whether being taken is remembered
    std::string collectiblePlayerPref;  ///< names the stored mark (see StoreKey)
    InteractionType interactionType = InteractionType::CLICK;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // A short tap landed on the pick-up.
    void OnPointerTap() override;

    // Takes the pick-up: what it gives, then the stored mark and the shrink.
    virtual void Collected() = 0;
    void DroppingAnimation(const engine::Vec3& spawn, const engine::Vec3& forward);
    void DroppingAnimationBoost(const engine::Vec3& spawn, const engine::Transform& villager);

    bool HasBeenCollected() const { return hasBeenCollected; }
    engine::Collider* MyCollider() const { return myCollider.get(); }
    // The key of the stored mark; empty when it has none.
    virtual std::string StoreKey() const = 0;
    // The fire's radius reaches it.
    bool InReach() const;

protected:
    // A pick-up found taken at start-up; the base deactivates it.
    virtual void RestoreTaken();
    // Marks it taken and, when remembered, stores the mark.
    void MarkTaken();
    void ShrinkAway();

    bool hasBeenCollected = false;

private:
    void CollectAsOneAction();
    bool StoredAsTaken() const;
    void EnableColliderWhenLanded(engine::Vec3 landing, float power, double seconds);

    engine::Handle<engine::Collider> myCollider;
};

}  // namespace game
