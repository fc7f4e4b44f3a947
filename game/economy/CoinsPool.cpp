/*
 * Throws coins for earned money and recycles them through a queue. The spawn methods add the whole
 * amount to the account first, then launch coins that each carry a part of it to the counter's
 * shown value. A coin leaves the queue in Dequeue and comes back through EnqueueCoin when it
 * lands, so the queue holds only coins at rest. OnCreate fills it with poolCount coins, and more
 * are made whenever it runs dry.
 */
#include "game/economy/CoinsPool.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/economy/Coin3D.h"
#include "game/economy/MoneyManager.h"

namespace game {

namespace {

constexpr float kScatterRadius = 0.5f;  ///< coins of one burst start this close to the spawn point
constexpr float kSideSpread = 0.15f;    ///< how far to the side of straight ahead a coin may fly

// Uniform over all rotations (Shoemake's three-number method).
engine::Quat RandomRotation(engine::Random& random) {
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    const float u1 = random.Value();
    const float u2 = random.Value() * kTurn;
    const float u3 = random.Value() * kTurn;
    // The squares of a and b add up to (1 - u1) + u1 = 1, so the quaternion has unit length
    // without being normalized.
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return engine::Quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3));
}

}  // namespace

void CoinsPool::OnCreate() {
    ClaimInstance();
    for (int i = 0; i < poolCount; ++i)
        queue_.emplace_back(Make());
}

void CoinsPool::OnDestroy() {
    ReleaseInstance();
}

// Null without a holder, in which case coins are made and thrown with no parent.
engine::Transform* CoinsPool::Holder() const {
    engine::GameObject* holder = coinsHolder.get();
    return holder ? &holder->transform() : nullptr;
}

Coin3D& CoinsPool::Make() {
    engine::GameObject& object =
        scene().Instantiate(coinTemplate_, engine::Vec3(0.0f), engine::kIdentityRotation, Holder());
    Coin3D* coin = object.GetComponent<Coin3D>();
    // A template without the component still yields a working coin.
    if (!coin)
        coin = &object.AddComponent<Coin3D>();
    // The coin needs this link to return to the queue and to reach the random source, counter
    // depth and haptics.
    coin->pool_ = engine::Handle<CoinsPool>(*this);
    return *coin;
}

Coin3D& CoinsPool::Dequeue() {
    // Coins destroyed while they waited leave empty handles, which are dropped here until a live
    // one turns up.
    while (!queue_.empty()) {
        Coin3D* coin = queue_.front().get();
        queue_.pop_front();
        if (coin)
            return *coin;
    }
    // More in flight than were made: a coin of its own rather than a lost one.
    return Make();
}

void CoinsPool::EnqueueCoin(Coin3D& coin) {
    // Goes to the back, so the coin that has rested longest is thrown next.
    queue_.emplace_back(coin);
}

void CoinsPool::Launch(const engine::Vec3& position, const engine::Quat& rotation, int amount,
                       const engine::Vec3& force, float strength, engine::Transform* parent) {
    Dequeue().SpawnedWithForce(position, rotation, amount, force, strength, parent);
}

void CoinsPool::SpawnCoinAt(const engine::Vec3& spawnPosition, const engine::Quat& spawnRotation,
                            int moneyAmount, const engine::Vec3& force, float strength,
                            engine::Transform* parent) {
    // Added at the throw, so the balance does not depend on the coin ever landing.
    if (MoneyManager* money = MoneyManager::Instance)
        money->AddMoney(moneyAmount, false, false);
    Launch(spawnPosition, spawnRotation, moneyAmount, force, strength, parent);
}

void CoinsPool::SpawnCoinsAt(const engine::Vec3& spawnPosition, int moneyAmount, int coinCount,
                             const engine::Vec3& forceDirection, const engine::Transform& reference,
                             float minStrength, float maxStrength) {
    MoneyManager* money = MoneyManager::Instance;
    if (coinCount < 1) {
        // No coin will fly to raise the shown value, so the last argument is true here, unlike in
        // the calls that launch coins.
        if (money)
            money->AddMoney(moneyAmount, false, true);
        return;
    }
    if (money)
        money->AddMoney(moneyAmount, false, false);
    // Whole-number division: 100 over 3 coins gives shares of 33, 33 and a last coin of 34. With 3
    // over 5 coins the share is 0 and the last coin carries all 3. A single coin skips the loop
    // and takes everything.
    const int share = moneyAmount / coinCount;
    const engine::Vec3 ahead = reference.forward();
    const engine::Vec3 side = reference.right();
    for (int i = 0; i < coinCount - 1; ++i) {
        const engine::Vec3 position = spawnPosition + random_.InsideUnitSphere() * kScatterRadius;
        const engine::Quat rotation = RandomRotation(random_);
        // Straight ahead plus at most 0.15 to either side, so the coins fan out while keeping
        // nearly the same push.
        const engine::Vec3 force = ahead + side * random_.Range(-kSideSpread, kSideSpread);
        Launch(position, rotation, share, force, random_.Range(minStrength, maxStrength), Holder());
    }
    // The last coin carries the remainder of the split, so the coins add up to the amount exactly.
    const int rest = moneyAmount - (coinCount - 1) * share;
    // Unlike the others, the last coin starts exactly at the spawn point and follows
    // forceDirection, with no scatter or side spread.
    Launch(spawnPosition, RandomRotation(random_), rest, forceDirection,
           random_.Range(minStrength, maxStrength), Holder());
}

}  // namespace game
