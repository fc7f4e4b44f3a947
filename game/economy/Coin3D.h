#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

class CoinsPool;

// One thrown coin: tumbles as a free body for a moment, then glides into the money counter and
// adds what it carries to the counter's shown value.
class Coin3D : public engine::Component {
public:
    void OnCreate() override;

    // Throws the coin: force × strength as an instant push and the same as an instant spin.
    void SpawnedWithForce(const engine::Vec3& spawnPosition, const engine::Quat& spawnRotation,
                          int moneyAmount, const engine::Vec3& force, float strength,
                          engine::Transform* parent);

    int moneyAmount() const { return moneyAmount_; }

private:
    friend class CoinsPool;

    engine::Routine Flight();
    void SetFrozen(bool frozen);
    void Land();

    engine::Handle<CoinsPool> pool_;  ///< set by the pool that made it
    int moneyAmount_ = 0;
};

}  // namespace game
