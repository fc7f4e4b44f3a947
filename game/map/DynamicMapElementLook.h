#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class TweenManager;
}  // namespace engine

namespace game {

class MapManager;

// A harvestable's snow or ground look, kept inside the harvestable rather than on scene objects
// of its own: a forest has tens of thousands of them. It follows the rule of a
// DynamicMapElementSetter (set outright when its harvestable is set up; grown in or shrunk away
// over displayTime / speedMultiplicator after a random 0.2 to 0.5 s when the fire's reach passes
// it) and holds what a scene element's visual would: whether it shows, and at what scale.
class DynamicMapElementLook {
public:
    static constexpr float displayTime = 2.0f;  ///< seconds of a show or hide at speed 1

    explicit DynamicMapElementLook(bool snow) : snowDisplay(snow) {}

    bool snowDisplay = true;  ///< true: shown outside the fire (snow); false: shown inside it
    engine::Ease easing = engine::Ease::Linear;
    float speedMultiplicator = 1.0f;  ///< divides displayTime [> 0]

    // Once, before the first refresh: `name` and `at` seed its delays as a scene element's
    // name and position seed its own, so neighbours start apart and every run starts alike.
    void Seed(const char* name, const engine::Vec3& at);
    // With `onInit` the look jumps to its state for a harvestable standing `at`; without, a
    // change of side is animated. Its tweens are bound to `owner`, so they end with the harvestable.
    void UpdateVisual(bool onInit, const engine::Vec3& at, const MapManager* map, const engine::Object& owner,
                      engine::TweenManager& tweens);

    bool isFrozen() const { return isFrozen_; }
    bool shown() const { return shown_; }
    float scale() const { return scale_; }  ///< of the visual, 0 hidden to 1 full [0, 1]

private:
    bool ShownWhenFrozen(bool frozen) const { return snowDisplay == frozen; }

    engine::Random random_;
    engine::TweenHandle tween_;  ///< the show or hide under way
    float scale_ = 0.0f;
    bool shown_ = false;
    bool isFrozen_ = false;  ///< last known side: outside the fire
};

}  // namespace game
