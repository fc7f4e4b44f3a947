/*
 * Shows or hides a scene element's visual according to whether it stands within the fire's radius.
 * WorldAwake subscribes to the fireplace's upgrade hook and sets the first state without
 * animation; each later upgrade re-enters UpdateVisual, which acts only on a change of side. From
 * there the visual either shrinks and is deactivated, or grows at once after a delay, or waits for
 * the focus camera to call back. Disabling the element ends the subscription.
 */
#include "game/map/DynamicMapElementSetter.h"

#include <bit>

#include "engine/core/Scene.h"
#include "engine/random/TextHash.h"
#include "engine/tween/TweenManager.h"
#include "game/map/MapManager.h"

namespace game {
namespace {

constexpr float kFocusDuration = 1.4f;    ///< handed to the focus camera
constexpr double kDelayAfterFocus = 0.4;  ///< the camera settles before the element grows
constexpr float kMinDelay = 0.2f;         ///< elements passed by one upgrade start apart
constexpr float kMaxDelay = 0.5f;

}  // namespace

void DynamicMapElementSetter::OnCreate() {
    WorldBehaviour::OnCreate();
    // Seeded from where it stands, so that neighbours start apart and every run starts alike.
    const engine::Vec3 at = transform().position();
    // Hashing the name in as well gives differently named elements at one spot their own delays.
    random_.Seed(engine::TextHash(gameObject().name()) ^ std::bit_cast<std::uint32_t>(at.x) ^
                 (std::bit_cast<std::uint32_t>(at.z) * 31u));
}

void DynamicMapElementSetter::OnDisable() {
    WorldBehaviour::OnDisable();
    LeaveFire();
}

void DynamicMapElementSetter::WorldAwake(World&) {
    // Dropping any earlier subscription first means a repeated awake does not leave two callbacks
    // running.
    LeaveFire();
    if (MapManager* map = MapManager::Instance; map && map->fireplace) {
        fire_ = PortHandle<FireplacePort>(map->fireplace);
        fireToken_ = map->fireplace->FireUpgradeHook().Subscribe([this] { UpdateStatus(); });
    }
    UpdateVisual(true);
}

void DynamicMapElementSetter::LeaveFire() {
    // The fireplace may be gone before this element, so the handle is checked before
    // unsubscribing. Handle and token are cleared together, which makes a second call do nothing.
    if (FireplacePort* fire = fire_.get(); fire && fireToken_ != 0)
        fire->FireUpgradeHook().Unsubscribe(fireToken_);
    fire_ = PortHandle<FireplacePort>();
    fireToken_ = 0;
}

void DynamicMapElementSetter::UpdateVisual(bool onInit) {
    const MapManager* map = MapManager::Instance;
    const bool frozen = !(map && map->InFireRadius(transform().position()));
    engine::GameObject* visual = visualGO.get();
    if (onInit) {
        isFrozen_ = frozen;
        if (!visual)
            return;
        // A tween still running would overwrite the scale set below.
        scene().tweens().Kill(*visual);
        const bool shown = ShownWhenFrozen(frozen);
        visual->transform().SetLocalScale(engine::Vec3(shown ? 1.0f : 0.0f));
        visual->SetActive(shown);
        return;
    }
    if (frozen == isFrozen_)
        return;
    // The side is recorded even without a visual, so isFrozen() stays right for elements that have
    // nothing to show.
    isFrozen_ = frozen;
    if (!visual)
        return;
    scene().tweens().Kill(*visual);
    if (!ShownWhenFrozen(frozen)) {
        Disappear();
        return;
    }
    FocusCameraPort* camera = map ? map->focusCamera : nullptr;
    if (!zoomCameraUnlocking) {
        Appear(RandomDelay());
    } else if (camera) {
        // The camera calls back later, when this element may have been destroyed; the handle is
        // resolved at that point instead of capturing `this`.
        const engine::Handle<DynamicMapElementSetter> self(this);
        camera->ZoomFocusAction(transform(), kFocusDuration, [self] {
            if (DynamicMapElementSetter* element = self.get())
                element->Appear(kDelayAfterFocus);
        });
    } else {
        Appear(kDelayAfterFocus);  // no camera to wait for: as if it had arrived at once
    }
}

void DynamicMapElementSetter::Appear(double delay) {
    engine::GameObject* visual = visualGO.get();
    if (!visual)
        return;
    // Activated before the delay runs out, so the visual waits at its current scale, which is zero
    // after a full hide.
    visual->SetActive(true);
    scene()
        .tweens()
        .Scale(visual->transform(), 1.0f, displayTime / speedMultiplicator)
        .SetDelay(delay)
        .SetEase(easing);
}

void DynamicMapElementSetter::Disappear() {
    engine::GameObject* visual = visualGO.get();
    if (!visual)
        return;
    // Deactivation waits for the end of the shrink, and the handle covers a visual destroyed in
    // the meantime.
    const engine::Handle<engine::GameObject> hidden(visual);
    scene()
        .tweens()
        .Scale(visual->transform(), 0.0f, displayTime / speedMultiplicator)
        .SetDelay(RandomDelay())
        .SetEase(easing)
        .OnComplete([hidden] {
            if (engine::GameObject* object = hidden.get())
                object->SetActive(false);
        });
}

double DynamicMapElementSetter::RandomDelay() {
    return random_.Range(kMinDelay, kMaxDelay);
}

}  // namespace game
