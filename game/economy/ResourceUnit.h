#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "game/economy/ResourceDataSO.h"

namespace engine {
class Transform;
}

namespace game {

// One flying resource piece: it only shows a count that has already changed. Taken from its
// resource's pool, it flies and spins, then goes back to that pool.
class ResourceUnit : public engine::Component {
public:
    static constexpr double kJumpSeconds = 0.7;
    static constexpr double kShrinkSeconds = 0.17;
    static constexpr double kArriveSeconds = 0.2;

    ResourceTypeEnum myResourceType = ResourceTypeEnum::Wood;  ///< the pool it returns to
    float parabolaHeight = 2.0f;                               ///< height of a drop's burst
    engine::Random* random = nullptr;                          ///< the feedback service's; must outlive it

    void Tick() override;

    // Bursts out of a hit and flies into `target` (the villager that hit).
    void HarvestBurst(engine::Transform& target);
    // Jumps from a villager into a drop zone.
    void OffloadAnimation(engine::Transform& villager, engine::Transform& collector);
    void Despawn();

    const engine::Vec3& spin() const { return spin_; }

private:
    void StartSpin(const engine::Vec3& start);
    // Shrinks away while gliding onto `target`, then goes back to its pool.
    void Arrive(const engine::Handle<engine::GameObject>& target);

    engine::Vec3 spinStart_{0.0f};
    engine::Vec3 spin_{0.0f};  ///< degrees turned per update about x, y and z
    double spinElapsed_ = 0.0;
    bool spinning_ = false;
};

}  // namespace game
