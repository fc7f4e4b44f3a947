/*
 * Rolls for bags of money when an object is harvested and throws the ones that are won.
 * SpawnBagGold goes through the configured entries, creates a bag for each successful draw, sets
 * its reward and starts its throw.
 */
#include "game/map/DroppingCollectibleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/map/Collectible.h"

namespace game {

void DroppingCollectibleManager::OnCreate() {
    TakeInstance();
}

void DroppingCollectibleManager::OnDestroy() {
    ReleaseInstance();
}

std::vector<Collectible*> DroppingCollectibleManager::SpawnBagGold(ResourceTypeEnum type,
                                                                   const engine::Vec3& position,
                                                                   const engine::Vec3& forward) {
    std::vector<Collectible*> thrown;
    // Leaves before any draw, so harvests during the tutorial do not advance the random sequence.
    if (!TutorialCompleted())
        return thrown;
    // A rate of 0.25 throws when the draw is 0.75 or more. Two entries for Wood draw separately,
    // so one harvest can throw two bags.
    for (const dropDatas& drop : _dropDatas) {
        if (drop.resourceType != type)
            continue;
        // The draw lies in [0, 1): a rate of 0 never throws and a rate of 1 always does.
        if (random_.Value() < 1.0f - drop.harvestingGoldLuckyRate)
            continue;
        // The bag is created as a child at the manager's own position; the harvest position only
        // comes in with DroppingAnimation.
        engine::GameObject& bag =
            scene().Instantiate(drop.BagOfGoldCollectibleTemplate, transform().position(),
                                engine::kIdentityRotation, &transform());
        Collectible* collectible = bag.GetComponent<Collectible>();
        if (!collectible)
            continue;
        // SetReward leaves collectibleType alone, so the template's Collectible must be of type
        // Money for this sum to be paid.
        collectible->SetReward(kBagMoney);
        collectible->DroppingAnimation(position, forward);
        thrown.push_back(collectible);
    }
    return thrown;
}

}  // namespace game
