#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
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
    static constexpr double kDropGrowSeconds = 0.2;    ///< a dropped piece grows from nothing
    static constexpr double kDropBurstSeconds = 0.15;  ///< shortest burst of a drop; the longest is 0.7 more
    static constexpr double kDropGoToSeconds = 0.4;
    static constexpr double kDropShrinkSeconds = 0.1;
    static constexpr float kDropSpin = 15.0f;  ///< degrees per update, at most, about each axis

    ResourceTypeEnum myResourceType = ResourceTypeEnum::Wood;  ///< the pool it returns to
    float parabolaHeight = 2.0f;                               ///< height of a drop's burst
    engine::Random* random = nullptr;                          ///< the feedback service's; must outlive it

    void Tick() override;

    // Bursts out of a hit and flies into `target` (the villager that hit).
    void HarvestBurst(engine::Transform& target);
    // Jumps from a villager into a drop zone.
    void OffloadAnimation(engine::Transform& villager, engine::Transform& collector);
    // Pops out of nothing, bursts upward and falls into `target` (a metre above it), then goes back.
    void DropAndGive(engine::Transform& target);
    // The drop itself: a burst of at least `burstSeconds`, then `goToSeconds` falling in.
    engine::Routine DropAnimation(engine::Handle<engine::GameObject> target, double burstSeconds,
                                  double goToSeconds);
    void Despawn();

    const engine::Vec3& spin() const { return spin_; }

private:
    void StartSpin(const engine::Vec3& start, double easeSeconds = kJumpSeconds);
    // Shrinks away while gliding onto `target`, then goes back to its pool.
    void Arrive(const engine::Handle<engine::GameObject>& target);

    engine::Vec3 spinStart_{0.0f};
    engine::Vec3 spin_{0.0f};  ///< degrees turned per update about x, y and z
    double spinElapsed_ = 0.0;
    double spinEaseSeconds_ = kJumpSeconds;  ///< the spin eases to half over this [> 0]
    engine::RoutineHandle drop_;
    bool spinning_ = false;
};

}  // namespace game
