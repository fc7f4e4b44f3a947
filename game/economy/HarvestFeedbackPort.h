#pragma once

#include "engine/core/Math.h"
#include "game/economy/ResourceDataSO.h"

namespace engine {
class Transform;
}

namespace game {

// The gain label and the flying resource pieces a hit earns.
class HarvestFeedbackPort {
public:
    virtual ~HarvestFeedbackPort() = default;
    virtual void ResourceItemHarvestFeedback(ResourceTypeEnum type, int amount, const engine::Vec3& at) = 0;
    virtual void ResourceUnitHarvestFeedback(ResourceTypeEnum type, int amount, engine::Transform& hitFrom,
                                             const engine::Vec3& at) = 0;
};

}  // namespace game
