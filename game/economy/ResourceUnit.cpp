/*
 * Animates a pooled resource piece through one of three flights and hands it back to its pool at
 * the end. HarvestBurst and OffloadAnimation jump by tween and finish in Arrive, while DropAndGive
 * runs a coroutine that steers the fall itself; both paths end in Despawn. Tick turns the piece on
 * its own during a flight, using the spin state StartSpin sets. `random` must be set before a
 * flight starts, since each one dereferences it.
 */
#include "game/economy/ResourceUnit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/economy/PoolReference.h"

namespace game {

namespace {
constexpr float kBurstReach = 3.0f;
constexpr float kBurstShare = 0.3f;  ///< of the way between the two burst points the piece lands
}  // namespace

void ResourceUnit::Tick() {
    if (!spinning_)
        return;
    // The turn is applied per update, not scaled by the frame's length; its ease is timed.
    spinElapsed_ += clock().deltaTime();
    // Capped at 1, so once the ease is over the spin holds at half its start until Despawn. A
    // start of 10 degrees gives 7.5 halfway through the ease and 5 from its end on.
    const float k = static_cast<float>(std::min(spinElapsed_ / spinEaseSeconds_, 1.0));
    spin_ = spinStart_ + (spinStart_ * 0.5f - spinStart_) * k;
    transform().SetLocalRotation(transform().localRotation() * engine::EulerDegrees(spin_));
}

void ResourceUnit::StartSpin(const engine::Vec3& start, double easeSeconds) {
    spinStart_ = start;
    // Keeps the divisor in Tick above zero.
    spinEaseSeconds_ = easeSeconds > 0.0 ? easeSeconds : kJumpSeconds;
    spin_ = start;
    spinElapsed_ = 0.0;
    spinning_ = true;
}

void ResourceUnit::HarvestBurst(engine::Transform& target) {
    engine::TweenManager& tweens = scene().tweens();
    // Tweens from an earlier flight would pull against the new one, and a piece that has flown
    // before was shrunk to scale 0, hence the reset below.
    tweens.Kill(gameObject());
    transform().SetLocalScale(engine::Vec3(1.0f));
    engine::Random& dice = *random;
    const engine::Vec3 from = transform().position();
    // p lies 3 units from the piece in a random direction; q is a second such point, put down at
    // height 0. The landing is 30% of the way from p to q: with p at height 3, it is at 3 - 3 *
    // 0.3 = 2.1.
    const engine::Vec3 p = from + dice.OnUnitSphere() * kBurstReach;
    engine::Vec3 q = from + dice.OnUnitSphere() * kBurstReach;
    q.y = 0.0f;
    StartSpin(engine::Vec3(1.0f) * dice.Range(10.0f, 12.0f));
    // The target may be destroyed during the jump, so the callback holds a handle and Arrive
    // resolves it only then.
    const engine::Handle<engine::GameObject> goal(target.gameObject());
    tweens.Jump(transform(), p + (q - p) * kBurstShare, 2.0f, 1, kJumpSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, goal] { Arrive(goal); });
}

// The piece starts where it was taken from its pool: at the villager.
void ResourceUnit::OffloadAnimation(engine::Transform& /*villager*/, engine::Transform& collector) {
    engine::TweenManager& tweens = scene().tweens();
    tweens.Kill(gameObject());
    transform().SetLocalScale(engine::Vec3(1.0f));
    engine::Random& dice = *random;
    // A random point in a unit ball centred one unit above the collector, so that several pieces
    // do not land on one spot.
    const engine::Vec3 landing =
        collector.position() + engine::Vec3(0.0f, 1.0f, 0.0f) + dice.InsideUnitSphere();
    StartSpin(engine::Vec3(1.0f) * dice.Range(10.0f, 12.0f));
    const engine::Handle<engine::GameObject> goal(collector.gameObject());
    tweens.Jump(transform(), landing, dice.Range(3.0f, 5.0f), 1, kJumpSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, goal] { Arrive(goal); });
}

void ResourceUnit::Arrive(const engine::Handle<engine::GameObject>& target) {
    engine::TweenManager& tweens = scene().tweens();
    // The shrink takes 0.17 seconds and the move 0.2, so the piece has vanished before the move's
    // completion despawns it.
    tweens.Scale(transform(), 0.0f, kShrinkSeconds).SetEase(engine::Ease::InExpo);
    const engine::GameObject* goal = target.get();
    // With the target gone the piece moves to where it already is; the tween is still needed, as
    // its completion is what returns the piece.
    const engine::Vec3 end = goal ? goal->transform().position() : transform().position();
    tweens.Move(transform(), end, kArriveSeconds).SetEase(engine::Ease::OutSine).OnComplete([this] {
        Despawn();
    });
}

void ResourceUnit::DropAndGive(engine::Transform& target) {
    engine::TweenManager& tweens = scene().tweens();
    tweens.Kill(gameObject());
    // Killing tweens does not end a coroutine, so an earlier drop has to be stopped separately or
    // it would go on setting the position.
    StopRoutine(drop_);
    transform().SetLocalScale(engine::Vec3(0.0f));
    tweens.Scale(transform(), 1.0f, kDropGrowSeconds);
    drop_ = StartRoutine(DropAnimation(engine::Handle<engine::GameObject>(target.gameObject()),
                                       kDropBurstSeconds, kDropGoToSeconds));
}

engine::Routine ResourceUnit::DropAnimation(engine::Handle<engine::GameObject> target, double burstSeconds,
                                            double goToSeconds) {
    engine::Random& dice = *random;
    // With the 0.15 passed by DropAndGive, the burst lasts between 0.15 and 0.85 seconds.
    const double burst = dice.Range(static_cast<float>(burstSeconds), static_cast<float>(burstSeconds + 0.7));
    const float h = dice.Range(parabolaHeight - 0.2f, parabolaHeight + 0.2f);
    // Sideways the burst reaches up to h / 2 either way, and upward from h / 2 to 1.5 h. For h = 2
    // that is at most 1 unit along x and z, and 1 to 3 units up.
    const engine::Vec3 rise((2.0f * dice.Range(0.0f, 1.0f) - 1.0f) * 0.5f * h,
                            (dice.Range(0.0f, 1.0f) + 0.5f) * h,
                            (2.0f * dice.Range(0.0f, 1.0f) - 1.0f) * 0.5f * h);
    engine::TweenManager& tweens = scene().tweens();
    // The spin halves over the burst, and the second StartSpin carries on from the value reached:
    // 15 degrees falls to about 7.5, then to 3.75 by the end of the fall.
    StartSpin(dice.InsideUnitSphere() * kDropSpin, burst);
    tweens.Move(transform(), transform().position() + rise, burst).SetEase(engine::Ease::OutQuart);
    co_await engine::Wait(burst);

    // Falling in: slow at first, then fast, onto the target's latest position.
    StartSpin(spin_, goToSeconds);
    const engine::Vec3 from = transform().position();
    for (double elapsed = 0.0;;) {
        co_await engine::NextFrame();
        elapsed += clock().deltaTime();
        // Resolved again on each frame to follow a moving target; if it is destroyed, the piece
        // heads for one unit above where its fall began.
        const engine::GameObject* goal = target.get();
        const engine::Vec3 end =
            (goal ? goal->transform().position() : from) + engine::Vec3(0.0f, 1.0f, 0.0f);
        // The fourth power gives the slow start: after 0.2 of 0.4 seconds the piece has covered
        // 0.5^4, about 6% of the way. The clamp stops a long last frame from overshooting.
        const float k = static_cast<float>(std::pow(std::clamp(elapsed / goToSeconds, 0.0, 1.0), 4.0));
        transform().SetPosition(from + (end - from) * k);
        // Tested after the position is set, so the last pass places the piece exactly at the end
        // point.
        if (elapsed >= goToSeconds)
            break;
    }
    tweens.Scale(transform(), 0.0f, kDropShrinkSeconds);
    co_await engine::Wait(kDropShrinkSeconds);
    Despawn();
}

// Motion is stopped before the release, so nothing still drives a piece the pool may hand out
// again. myResourceType picks the pool and must match the one the piece came from.
void ResourceUnit::Despawn() {
    spinning_ = false;
    scene().tweens().Kill(gameObject());
    PoolReference* pools = PoolReference::Instance;
    engine::GameObjectPool* pool = pools ? pools->UnitPool(myResourceType) : nullptr;
    if (pool)
        pool->Release(gameObject());
}

}  // namespace game
