#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/random/Random.h"
#include "game/economy/HarvestFeedbackPort.h"
#include "game/economy/ResourceCollector.h"

namespace game {

// Shows resource movements that have already been counted: pieces bursting from a hit tree into
// the villager, pieces jumping from a villager into a drop zone, and a gain label. At most
// kMaxUnits pieces an event, all from the pools of PoolReference. One for the whole game.
class FeedbackManager : public engine::Component,
                        public HarvestFeedbackPort,
                        public ResourceOffloadingPort,
                        public engine::InstanceSlot<FeedbackManager> {
public:
    static constexpr int kMaxUnits = 20;

    explicit FeedbackManager(std::uint32_t seed = 1) : random_(seed) {}

    void OnCreate() override;
    void OnDestroy() override;

    void ResourceItemHarvestFeedback(ResourceTypeEnum type, int amount, const engine::Vec3& at) override;
    void ResourceUnitHarvestFeedback(ResourceTypeEnum type, int amount, engine::Transform& hitFrom,
                                     const engine::Vec3& at) override;
    void ResourceUnitOffloading(ResourceTypeEnum type, int count, engine::Transform& from,
                                engine::Transform& to) override;
    // Up to kMaxUnits pieces pop out at `from` and fall into `to` (a pick-up dropping into a reserve).
    void ResourceUnitDropping(ResourceTypeEnum type, int count, const engine::Vec3& from,
                              engine::Transform& to);

    // Up to kMaxUnits banknotes hop out at `from` and fly into the money counter's coin, each
    // punching it as it lands; nothing without a counter icon that answers.
    void MoneyFlyingToCounter(int count, const engine::Vec3& from);

private:
    engine::Quat RandomRotation();
    // Up to kMaxUnits pieces of `type` out of their pool at `at`, each handed to `animate`.
    template <class Animate>
    void SpawnUnits(ResourceTypeEnum type, int count, const engine::Vec3& at, Animate animate);

    engine::Random random_;
};

}  // namespace game
