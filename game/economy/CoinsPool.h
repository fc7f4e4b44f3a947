#pragma once

#include <cstdint>
#include <deque>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/random/Random.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Coin3D;
class HapticsPort;

// Physical coins thrown from where money was earned, flying to the money counter. The money is
// added to the balance at once; the counter's shown value grows as each coin lands.
class CoinsPool : public engine::Component, public engine::InstanceSlot<CoinsPool> {
public:
    static constexpr float kDefaultCounterDepth = 2.0f;

    // `coinTemplate` makes one coin: a body (Rigidbody, a collider) and its look; a Coin3D is added
    // when the template has none.
    CoinsPool(engine::Template coinTemplate, std::uint32_t seed)
        : coinTemplate_(std::move(coinTemplate)), random_(seed) {}

    int poolCount = 20;  ///< coins made ahead [>= 0]; more are made while more are in flight
    engine::Handle<engine::GameObject> coinsHolder;  ///< parent of the coins; the scene root without one
    float counterDepth = kDefaultCounterDepth;       ///< coins meet the counter this far in front of the
                                                     ///< camera, world units [> its near clip]
    HapticsPort* haptics = nullptr;                  ///< felt as each coin lands; none: not felt

    void OnCreate() override;
    void OnDestroy() override;

    // Adds `moneyAmount` at once and splits it over `coinCount` coins thrown along the reference's
    // forward direction, the last one carrying what the even split leaves over. With no coin to
    // carry it, the counter shows the money at once.
    void SpawnCoinsAt(const engine::Vec3& spawnPosition, int moneyAmount, int coinCount,
                      const engine::Vec3& forceDirection, const engine::Transform& reference,
                      float minStrength, float maxStrength);
    // Adds `moneyAmount` at once and throws one coin carrying all of it.
    void SpawnCoinAt(const engine::Vec3& spawnPosition, const engine::Quat& spawnRotation, int moneyAmount,
                     const engine::Vec3& force, float strength, engine::Transform* parent);
    void EnqueueCoin(Coin3D& coin);

    std::size_t idleCount() const { return queue_.size(); }
    // Coins draw their flight times here, so a seeded run throws the same way every time.
    engine::Random& random() { return random_; }

private:
    Coin3D& Dequeue();
    Coin3D& Make();
    engine::Transform* Holder() const;
    void Launch(const engine::Vec3& position, const engine::Quat& rotation, int amount,
                const engine::Vec3& force, float strength, engine::Transform* parent);

    engine::Template coinTemplate_;
    engine::Random random_;
    std::deque<engine::Handle<Coin3D>> queue_;
};

}  // namespace game
