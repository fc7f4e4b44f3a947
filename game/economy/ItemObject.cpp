/*
 * Runs one flight as a routine: hop, rest, then an eased run to the target, ending in Arrive. Both
 * MoveTo forms record the target and a first position for it, then share Start, which cancels
 * whatever flight was under way. The target's position is read again on each frame of the run, so
 * a moving target is still met. Arrive punches the icon, runs the caller's action and gives the
 * object back unless that action launched it again.
 */
#include "game/economy/ItemObject.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/PoolReference.h"
#include "game/economy/ScreenPoint.h"
#include "game/economy/UIIconAnimator.h"

namespace game {

void ItemObject::MoveTo(engine::Transform& target, std::function<void()> onEnd, float radius, float power,
                        float duration, float height, float durationMultiplier, int layer, bool force) {
    _targetTransform = engine::Handle<engine::GameObject>(target.gameObject());
    targetIcon_ = {};
    _lastTargetPosition = target.position();
    Start(std::move(onEnd), radius, power, duration, height, durationMultiplier, layer, force);
}

void ItemObject::MoveTo(UIIconAnimator& target, std::function<void()> onEnd, float radius, float power,
                        float duration, float height, int layer, bool force) {
    _targetTransform = engine::Handle<engine::GameObject>(target.gameObject());
    targetIcon_ = engine::Handle<UIIconAnimator>(target);
    // The object's own position is the fallback: if the icon cannot be placed on screen, the run
    // ends where it began. The call below is made for its side effect, replacing the fallback when
    // the icon can be placed.
    _lastTargetPosition = transform().position();
    TargetPosition();
    Start(std::move(onEnd), radius, power, duration, height, 1.0f, layer, force);
}

void ItemObject::Start(std::function<void()> onEnd, float radius, float power, float duration, float height,
                       float durationMultiplier, int layer, bool force) {
    flight_.Stop();
    hop_.Kill();
    // Lets Arrive notice that its end action has started a new flight.
    ++flights_;
    onEnd_ = std::move(onEnd);
    force_ = force;
    gameObject().SetLayer(layer);
    flight_ = StartRoutine(Flight(radius, power, duration, height, durationMultiplier));
}

engine::Routine ItemObject::Flight(float radius, float power, float duration, float height,
                                   float durationMultiplier) {
    // Lives in the routine's frame, so the reference below stays valid across every wait. Its
    // fixed seed gives every flight without a shared source the same draws.
    engine::Random fallback(1);
    engine::Random& dice = random ? *random : fallback;
    SetTrail(false);
    const engine::Vec3 start = transform().position();
    engine::Vec3 landing =
        start + engine::Vec3(dice.Range(-radius, radius), 0.0f, dice.Range(-radius, radius));
    landing.y = height == kGroundHeight ? 0.0f : start.y + height;
    hop_ = scene().tweens().Jump(transform(), landing, power, 1, duration);
    co_await engine::Wait(duration);
    hop_.Complete();  // lands exactly, whichever of the two ends first this frame
    co_await engine::Wait(waitTimeAfterExplosion);

    SetTrail(true);
    // Taken after the rest, so the run starts from the landing point.
    const engine::Vec3 from = transform().position();
    // With the constants as they stand this is 0.35 to 0.65 s before the multiplier; a multiplier
    // of 2 gives 0.7 to 1.3 s.
    const double home = (BaseMoveToDuration + dice.Range(-DeltaMoveDuration, DeltaMoveDuration)) *
                        static_cast<double>(durationMultiplier);
    for (double elapsed = 0.0;;) {
        co_await engine::NextFrame();
        elapsed += clock().deltaTime();
        // A home time of zero would divide by zero, so the object arrives on the first frame
        // instead. The clamp makes the last step land exactly on the target, even after a long
        // frame.
        const float t = home > 0.0 ? static_cast<float>(std::clamp(elapsed / home, 0.0, 1.0)) : 1.0f;
        transform().SetPosition(glm::mix(from, TargetPosition(), engine::Evaluate(engine::Ease::InSine, t)));
        if (t >= 1.0f)
            break;
    }
    Arrive();
}

// Refreshes the remembered position only when the target can be placed at this moment; otherwise
// the last good one is returned.
engine::Vec3 ItemObject::TargetPosition() {
    if (targetIcon_) {
        const engine::Camera* camera = scene().mainCamera();
        const engine::RectTransform* icon = targetIcon_->IconTransform();
        const std::optional<engine::Vec2> screen = icon ? ScreenPointOf(*icon) : std::nullopt;
        if (camera && screen)
            _lastTargetPosition = camera->ScreenToWorldPoint(*screen, iconDepth);
    } else if (const engine::GameObject* target = _targetTransform.get()) {
        _lastTargetPosition = target->transform().position();
    }
    return _lastTargetPosition;
}

void ItemObject::Arrive() {
    SetTrail(false);
    if (UIIconAnimator* icon = targetIcon_.get())
        icon->AnimateIcon(force_);
    // The action may send this object off again: then it stays out of the pool.
    std::function<void()> done = std::move(onEnd_);
    // A moved-from function is left in an unspecified state, so it is emptied explicitly. This
    // must come before the action runs, because a MoveTo inside it stores a new one here.
    onEnd_ = nullptr;
    const unsigned flight = flights_;
    if (done)
        done();
    if (flights_ != flight)
        return;
    PoolReference* pools = PoolReference::Instance;
    if (pools && pools->billsPool) {
        pools->billsPool->Release(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

void ItemObject::SetTrail(bool on) {
    if (engine::GameObject* shown = trail.get())
        shown->SetActive(on);
}

}  // namespace game
