/*
 * Flies one coin from its throw to the money counter. SpawnedWithForce resets the coin and starts
 * Flight, which leaves it to physics for a while, then freezes it and moves it by hand, and
 * finally calls Land. Landing raises only the counter's shown value and puts the coin back in its
 * pool's queue. The same object is thrown again and again, so whatever a flight changes has to be
 * reset at the next throw.
 */
#include "game/economy/Coin3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinsPool.h"
#include "game/economy/HapticsPort.h"
#include "game/economy/ItemUISetter.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/ScreenPoint.h"

namespace game {
namespace {

constexpr float kShortestTumble = 1.0f;  ///< seconds of free flight before the glide
constexpr float kLongestTumble = 2.0f;
constexpr float kGlideSpeed = 2.5f;  ///< glide progress per second: the glide lasts 0.4 s
constexpr float kLandedScale = 0.2f;

// The point in the world under the money counter's icon; none without a camera, a counter or a
// screen-space canvas to find it on.
std::optional<engine::Vec3> CounterPoint(const engine::Camera& camera, float depth) {
    const MoneyManager* money = MoneyManager::Instance;
    const ItemUISetter* counter = money ? money->moneyData().ItemUISetter() : nullptr;
    const engine::RectTransform* icon = counter ? counter->iconRect.get() : nullptr;
    const std::optional<engine::Vec2> screen = icon ? ScreenPointOf(*icon) : std::nullopt;
    if (!screen)
        return std::nullopt;
    return camera.ScreenToWorldPoint(*screen, depth);
}

}  // namespace

// A coin waits inactive until it is thrown.
void Coin3D::OnCreate() {
    gameObject().SetActive(false);
}

void Coin3D::SpawnedWithForce(const engine::Vec3& spawnPosition, const engine::Quat& spawnRotation,
                              int moneyAmount, const engine::Vec3& force, float strength,
                              engine::Transform* parent) {
    engine::Transform& placed = transform();
    // The last flight left the coin at a scale of 0.2.
    placed.SetLocalScale(engine::Vec3(1.0f));
    placed.SetParent(parent, true);
    gameObject().SetActive(true);
    placed.SetPosition(spawnPosition);
    placed.SetRotation(spawnRotation);
    // Undoes the freeze of the previous glide before the impulses below, since a kinematic body
    // does not respond to forces.
    SetFrozen(false);
    moneyAmount_ = moneyAmount;
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
        body->AddForce(force * strength, engine::ForceMode::kImpulse);
        body->AddTorque(force * strength, engine::ForceMode::kImpulse);
    }
    StartRoutine(Flight());
}

void Coin3D::SetFrozen(bool frozen) {
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>())
        body->SetKinematic(frozen);
    // Triggers keep their state; only the solid colliders are switched with the body.
    for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>()) {
        if (!collider->isTrigger())
            collider->SetEnabled(!frozen);
    }
}

engine::Routine Coin3D::Flight() {
    CoinsPool* pool = pool_.get();
    // Without a pool there is no random source, so the coin takes the shortest tumble.
    const float tumble = pool ? pool->random().Range(kShortestTumble, kLongestTumble) : kShortestTumble;
    const float depth = pool ? pool->counterDepth : CoinsPool::kDefaultCounterDepth;
    co_await engine::Wait(tumble);

    // From here the coin is moved by hand, so physics must neither push it nor let it bump into
    // things on the way.
    SetFrozen(true);
    engine::Transform& moved = transform();
    const engine::Vec3 fromPosition = moved.position();
    const engine::Quat fromRotation = moved.rotation();
    const engine::Vec3 fromUp = moved.up();
    const engine::Vec3 fromScale = moved.localScale();
    float t = 0.0f;
    while (t < 1.0f) {
        t += static_cast<float>(clock().deltaTime()) * kGlideSpeed;
        // Eases in along a cosine: t = 0.5 gives about 0.29. The last frame can carry t past 1,
        // where the curve would go beyond the target, hence the clamp.
        const float e = std::clamp(1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f), 0.0f, 1.0f);
        // Without a camera (headless) the coin glides nowhere, but lands on time all the same.
        if (const engine::Camera* camera = scene().mainCamera()) {
            // Looked up every frame, so the glide still ends on the counter when the camera or the
            // icon moves.
            if (const std::optional<engine::Vec3> target = CounterPoint(*camera, depth)) {
                moved.SetPosition(glm::mix(fromPosition, *target, e));
                // This turn takes the coin's starting up axis to the camera's forward. Blending it
                // in from identity, on top of the starting rotation, ends with up pointing along
                // the view.
                const engine::Quat turn = glm::rotation(fromUp, camera->transform().forward());
                moved.SetRotation(glm::slerp(engine::kIdentityRotation, turn, e) * fromRotation);
            }
        }
        // The fourth power holds the size until late: at t = 0.5 only 0.0625 of the shrink is
        // done, so a scale of 1 is still 0.95.
        moved.SetLocalScale(
            glm::mix(fromScale, engine::Vec3(kLandedScale), std::clamp(t * t * t * t, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
    Land();
}

void Coin3D::Land() {
    if (MoneyManager* money = MoneyManager::Instance) {
        ItemData& shown = money->moneyData();
        // CoinsPool adds the amount to the account at the throw, so only the shown value catches
        // up here.
        shown.SetVisualValue(shown.VisualValue() + static_cast<float>(moneyAmount_));
    }
    gameObject().SetActive(false);
    CoinsPool* pool = pool_.get();
    if (!pool)
        return;
    if (pool->haptics)
        pool->haptics->LightPulse();
    // Queued last, once the coin is inactive and done with its amount, because from here it may be
    // thrown again.
    pool->EnqueueCoin(*this);
}

}  // namespace game
