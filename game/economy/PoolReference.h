#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Template.h"
#include "engine/pool/ObjectPool.h"
#include "game/economy/ResourceDataSO.h"

namespace game {

// The game's pools of short-lived effect objects, so that frequent effects reuse their objects
// instead of making and destroying them. One for the whole game.
class PoolReference : public engine::Component, public engine::InstanceSlot<PoolReference> {
public:
    struct Templates {
        engine::Template bills;
        engine::Template resourceItem;  ///< a gain label
        engine::Template woodUnit;      ///< a flying Wood piece
        engine::Template stoneUnit;     ///< a flying Stone piece
        engine::Template toolFeedback;  ///< a tool label
    };

    explicit PoolReference(Templates templates) : templates_(std::move(templates)) {}

    void OnCreate() override;
    void OnDestroy() override;

    std::unique_ptr<engine::GameObjectPool> billsPool;
    std::unique_ptr<engine::GameObjectPool> resourceItemPool;
    std::unique_ptr<engine::GameObjectPool> woodUnitPool;
    std::unique_ptr<engine::GameObjectPool> stoneUnitPool;
    std::unique_ptr<engine::GameObjectPool> toolFeedbackPool;

    // The pool of a resource's pieces; none for other types.
    engine::GameObjectPool* UnitPool(ResourceTypeEnum type) const;

private:
    Templates templates_;
};

}  // namespace game
