#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/random/Random.h"
#include "game/economy/ResourceDataSO.h"
#include "game/map/MapPorts.h"

namespace game {

class Collectible;

// Throws a bag of money out of a harvested object now and then. One at a time (a world's own
// replaces the last), reached through Instance.
class DroppingCollectibleManager : public engine::Component,
                                   public engine::InstanceSlot<DroppingCollectibleManager> {
public:
    static constexpr int kBagMoney = 50;  ///< what every thrown bag holds

    // One chance of a bag for the harvests of one resource.
    struct dropDatas {
        ResourceTypeEnum resourceType = ResourceTypeEnum::Wood;
        float harvestingGoldLuckyRate = 0.0f;           ///< chance of a bag per harvest [0, 1]
        engine::Template BagOfGoldCollectibleTemplate;  ///< carries a Collectible
    };

    explicit DroppingCollectibleManager(std::vector<dropDatas> drops, std::uint32_t seed = 1)
        : _dropDatas(std::move(drops)), random_(seed) {}

    void OnCreate() override;
    void OnDestroy() override;

    std::vector<dropDatas> _dropDatas;
    TutorialProgressPort* tutorial = nullptr;  ///< none: no tutorial holds the bags back

    // Each entry of `type` is one independent chance of a bag thrown from `position` along
    // `forward`; nothing while the tutorial runs. The bags thrown, in entry order.
    std::vector<Collectible*> SpawnBagGold(ResourceTypeEnum type, const engine::Vec3& position,
                                           const engine::Vec3& forward);

private:
    bool TutorialCompleted() const { return !tutorial || tutorial->IsCompleted(); }

    engine::Random random_;
};

}  // namespace game
