#pragma once

#include <limits>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace game {

// Turns a short touch on the game view into the tap message for the object under the finger.
// Long presses are the camera's (pans), so only the press time decides; the camera drag listens to
// the same game-view events and both run side by side.
class EventMessenger : public engine::Component {
public:
    static constexpr float kTapDurationThreshold = 0.15f;

    engine::LayerMask clickableLayer = 0;                ///< objects that receive taps
    engine::LayerMask collectibleLayer = 0;              ///< collectibles, probed by a second ray
    float tapDurationThreshold = kTapDurationThreshold;  ///< longest press that counts, seconds [>= 0]
    double pointerDownTimestamp = -std::numeric_limits<double>::infinity();  ///< game time of the last press

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown();
    // A release at a screen point; a tap when the press was short enough.
    void OnPointerUp(engine::Vec2 screenPosition);
    void OnPointerTap(engine::Vec2 screenPosition);

private:
    void SendTap(const engine::Ray& ray, engine::LayerMask layer) const;

    engine::Handle<engine::Camera> camera_;
    engine::Micros pointerDownMicros_ = std::numeric_limits<engine::Micros>::min();
    engine::EventToken downToken_ = 0;
    engine::EventToken upToken_ = 0;
};

}  // namespace game
