#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class UIIconAnimator;

// Something earned flying home (a banknote from a finished building into the money counter's
// coin): it hops out where it was earned, rests, then speeds up along a straight line onto where
// its target is now, however the target moved. A pooled object: it goes back to the bills' pool
// when it arrives. Only a picture: what it stands for was counted before it left.
class ItemObject : public engine::Component {
public:
    static constexpr float ExplosionPower = 1.5f;  ///< the hop's height, world units
    static constexpr float ExplosionRadius = 1.0f;
    static constexpr float ExplosionDuration = 0.5f;   ///< seconds
    static constexpr float BaseMoveToDuration = 0.5f;  ///< seconds of the flight home, before the
    static constexpr float DeltaMoveDuration = 0.15f;  ///< random part (either way) and the multiplier
    static constexpr float kGroundHeight = -1000.0f;   ///< a hop "height" that lands on the ground

    engine::Handle<engine::GameObject> trail;  ///< switched on for the flight home only; optional
    float waitTimeAfterExplosion = 0.15f;      ///< rest between the hop and the flight [>= 0]
    float iconDepth = 8.0f;            ///< an icon is met this far in front of the camera [> near clip]
    engine::Random* random = nullptr;  ///< the feedback service's; must outlive the flight

    // Hops by up to `radius` on x and z, landing `height` above where it was (kGroundHeight: on the
    // ground), with `power` and in `duration` s; after the rest flies to `target` in
    // (0.5 ± 0.15) × `durationMultiplier` s; then runs `onEnd` and goes back to its pool. The
    // object takes `layer` for the flight.
    void MoveTo(engine::Transform& target, std::function<void()> onEnd, float radius, float power,
                float duration, float height, float durationMultiplier, int layer, bool force);
    // The same into an interface icon, met at iconDepth in front of the main camera, which it
    // punches on arrival (`force`: even when a punch is still running).
    void MoveTo(UIIconAnimator& target, std::function<void()> onEnd, float radius, float power,
                float duration, float height, int layer, bool force);

    bool flying() const { return flight_.running(); }
    const engine::Vec3& lastTargetPosition() const { return _lastTargetPosition; }

private:
    engine::Routine Flight(float radius, float power, float duration, float height, float durationMultiplier);
    // The target's latest position; where it was last seen once it is gone (or cannot be placed).
    engine::Vec3 TargetPosition();
    void Arrive();
    void SetTrail(bool on);
    void Start(std::function<void()> onEnd, float radius, float power, float duration, float height,
               float durationMultiplier, int layer, bool force);

    engine::Handle<engine::GameObject> _targetTransform;
    engine::Handle<UIIconAnimator> targetIcon_;
    engine::Vec3 _lastTargetPosition{0.0f};
    std::function<void()> onEnd_;
    bool force_ = false;
    unsigned flights_ = 0;  ///< counts MoveTo calls
    engine::TweenHandle hop_;
    engine::RoutineHandle flight_;
};

}  // namespace game
