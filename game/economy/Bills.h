#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/pool/ObjectPool.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class RectTransform;
}

namespace game {

// A burst of banknotes from where money was earned to the money counter. Only a picture: the
// caller has already added the money.
class Bills : public engine::Component, public engine::InstanceSlot<Bills> {
public:
    // `noteTemplate` makes one note: an interface element (RectTransform and Image).
    Bills(engine::Template noteTemplate, std::uint32_t seed)
        : noteTemplate_(std::move(noteTemplate)), random_(seed) {}

    int currencyUnitGenerated = 10;  ///< notes per burst [>= 0]
    float randomRadius = 10.0f;      ///< how far notes scatter from the start, screen units [>= 0]
    engine::Handle<engine::RectTransform> startMarker;          ///< notes start here
    engine::Handle<engine::RectTransform> targetPosition;       ///< the counter they fly to
    engine::Handle<engine::RectTransform> bounceRectTransform;  ///< bounces as each note lands

    void OnCreate() override;
    void OnDestroy() override;

    // From a point in the world; nothing without a main camera to place it on the screen.
    void MoneyBurst(const engine::Vec3& worldPosition);
    // From a point on the screen, in pixels.
    void MoneyBurstDiegetic(const engine::Vec2& screenPosition);

    const engine::GameObjectPool* currencyObjectPool() const { return currencyObjectPool_.get(); }

private:
    void Launch(engine::GameObject& note, const engine::Vec2& start, float travelTime);
    void Travel(engine::GameObject& note, float travelTime);
    void Land(engine::GameObject& note);

    engine::Template noteTemplate_;
    std::unique_ptr<engine::GameObjectPool> currencyObjectPool_;
    engine::Random random_;
    engine::TweenHandle bounce_;
};

}  // namespace game
