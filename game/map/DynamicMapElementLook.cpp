/*
 * Turns a change in the fire's reach into a scale and a visibility flag for one look of a
 * harvestable. Seed comes first, then a call with onInit records the side and the state outright.
 * Later calls compare the new side with the recorded one and start a tween only when it changed.
 */
#include "game/map/DynamicMapElementLook.h"

#include <bit>

#include "engine/random/TextHash.h"
#include "engine/tween/TweenManager.h"
#include "game/map/MapManager.h"

namespace game {
namespace {

constexpr float kMinDelay = 0.2f;  ///< looks passed by one upgrade start apart
constexpr float kMaxDelay = 0.5f;

}  // namespace

void DynamicMapElementLook::Seed(const char* name, const engine::Vec3& at) {
    random_.Seed(engine::TextHash(name) ^ std::bit_cast<std::uint32_t>(at.x) ^
                 (std::bit_cast<std::uint32_t>(at.z) * 31u));
}

void DynamicMapElementLook::UpdateVisual(bool onInit, const engine::Vec3& at, const MapManager* map,
                                         const engine::Object& owner, engine::TweenManager& tweens) {
    // With no map, the look counts as outside the fire.
    const bool frozen = !(map && map->InFireRadius(at));
    if (!onInit && frozen == isFrozen_)
        return;
    isFrozen_ = frozen;
    tween_.Kill();
    const bool shown = ShownWhenFrozen(frozen);
    if (onInit) {
        shown_ = shown;
        scale_ = shown ? 1.0f : 0.0f;
        return;
    }
    const double delay = random_.Range(kMinDelay, kMaxDelay);
    // Set before the growth starts but cleared only when shrinking completes, so the look counts
    // as shown during both.
    if (shown)
        shown_ = true;
    tween_ = tweens
                 .Property<float>([this] { return scale_; }, [this](const float& value) { scale_ = value; },
                                  shown ? 1.0f : 0.0f, displayTime / speedMultiplicator, &owner)
                 .SetDelay(delay)
                 .SetEase(easing);
    if (!shown)
        tween_.OnComplete([this] { shown_ = false; });
}

}  // namespace game
