/*
 * Builds five object pools, one per effect template, once the component has claimed the game's
 * single instance slot, and gives the slot back on destruction. UnitPool picks the pool that holds
 * a resource's flying pieces.
 */
#include "game/economy/PoolReference.h"

namespace game {

namespace {
constexpr std::size_t kPieces = 64;  ///< idle pieces kept: a few villagers' worth of bursts
constexpr std::size_t kLabels = 16;
}  // namespace

void PoolReference::OnCreate() {
    // A component that fails to claim the slot leaves its pools null, so UnitPool returns null for
    // every type on it.
    if (!ClaimInstance())
        return;
    engine::Scene& world = scene();
    billsPool = std::make_unique<engine::GameObjectPool>(world, templates_.bills, kLabels);
    resourceItemPool = std::make_unique<engine::GameObjectPool>(world, templates_.resourceItem, kLabels);
    woodUnitPool = std::make_unique<engine::GameObjectPool>(world, templates_.woodUnit, kPieces);
    stoneUnitPool = std::make_unique<engine::GameObjectPool>(world, templates_.stoneUnit, kPieces);
    toolFeedbackPool = std::make_unique<engine::GameObjectPool>(world, templates_.toolFeedback, kLabels);
}

void PoolReference::OnDestroy() {
    ReleaseInstance();
}

engine::GameObjectPool* PoolReference::UnitPool(ResourceTypeEnum type) const {
    switch (type) {
        case ResourceTypeEnum::Wood:
            return woodUnitPool.get();
        case ResourceTypeEnum::Stone:
            return stoneUnitPool.get();
    }
    return nullptr;
}

}  // namespace game
