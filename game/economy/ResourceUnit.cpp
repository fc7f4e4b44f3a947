#include "game/economy/ResourceUnit.h"

#include <algorithm>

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
    const float k = static_cast<float>(std::min(spinElapsed_ / kJumpSeconds, 1.0));
    spin_ = spinStart_ + (spinStart_ * 0.5f - spinStart_) * k;
    transform().SetLocalRotation(transform().localRotation() * engine::EulerDegrees(spin_));
}

void ResourceUnit::StartSpin(const engine::Vec3& start) {
    spinStart_ = start;
    spin_ = start;
    spinElapsed_ = 0.0;
    spinning_ = true;
}

void ResourceUnit::HarvestBurst(engine::Transform& target) {
    engine::TweenManager& tweens = scene().tweens();
    tweens.Kill(gameObject());
    transform().SetLocalScale(engine::Vec3(1.0f));
    engine::Random& dice = *random;
    const engine::Vec3 from = transform().position();
    const engine::Vec3 p = from + dice.OnUnitSphere() * kBurstReach;
    engine::Vec3 q = from + dice.OnUnitSphere() * kBurstReach;
    q.y = 0.0f;
    StartSpin(engine::Vec3(1.0f) * dice.Range(10.0f, 12.0f));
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
    tweens.Scale(transform(), 0.0f, kShrinkSeconds).SetEase(engine::Ease::InExpo);
    const engine::GameObject* goal = target.get();
    const engine::Vec3 end = goal ? goal->transform().position() : transform().position();
    tweens.Move(transform(), end, kArriveSeconds).SetEase(engine::Ease::OutSine).OnComplete([this] {
        Despawn();
    });
}

void ResourceUnit::Despawn() {
    spinning_ = false;
    scene().tweens().Kill(gameObject());
    PoolReference* pools = PoolReference::Instance;
    engine::GameObjectPool* pool = pools ? pools->UnitPool(myResourceType) : nullptr;
    if (pool)
        pool->Release(gameObject());
}

}  // namespace game
