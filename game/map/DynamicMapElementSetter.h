#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "engine/tween/Ease.h"
#include "game/core/WorldBehaviour.h"
#include "game/map/MapPorts.h"

namespace game {

// A decoration that follows the fire's reach: a snow cover shown outside the fire, or something
// (grass, flowers) shown inside it. It grows in or shrinks away when the fire passes it.
class DynamicMapElementSetter : public WorldBehaviour {
public:
    static constexpr float displayTime = 2.0f;  ///< seconds of a show or hide at speed 1

    bool zoomCameraUnlocking = false;  ///< the camera glides to it before it appears
    engine::Ease easing = engine::Ease::Linear;
    float speedMultiplicator = 1.0f;  ///< divides displayTime [> 0]
    bool snowDisplay = true;          ///< true: shown outside the fire; false: shown inside it
    engine::Handle<engine::GameObject> visualGO;

    void OnCreate() override;
    void OnDisable() override;
    void WorldAwake(World& world) override;
    void WorldBegin(World&) override {}
    void WorldEnd(World&) override {}

    // With `onInit` the visual jumps to its state; without, a change of side is animated.
    void UpdateVisual(bool onInit);
    void UpdateStatus() { UpdateVisual(false); }

    bool isFrozen() const { return isFrozen_; }

private:
    bool ShownWhenFrozen(bool frozen) const { return snowDisplay == frozen; }
    void Appear(double delay);
    void Disappear();
    double RandomDelay();
    void LeaveFire();

    bool isFrozen_ = false;  ///< last known side: outside the fire
    engine::Random random_;
    PortHandle<FireplacePort> fire_;  ///< the fireplace listened to, while subscribed
    engine::EventToken fireToken_ = 0;
};

}  // namespace game
