/*
 * Places, shows and hides one pointer in the world. Position is written to the component's own
 * transform, while scale and active state are written to pivotGO. Without pivotGO, showing and
 * hiding do nothing and IsShown is false.
 */
#include "game/onboarding/ArrowTutorial.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace game {

ArrowTutorial* ArrowTutorial::Instance = nullptr;

void ArrowTutorial::OnCreate() {
    if (!Instance)
        Instance = this;
    Hide(false);
}

void ArrowTutorial::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void ArrowTutorial::Display(bool animate) {
    engine::GameObject* arrow = pivotGO.get();
    if (!arrow)
        return;
    // A hide still shrinking the arrow would otherwise run on and switch it off after this call
    // has shown it.
    scene().tweens().Kill(*arrow);
    arrow->SetActive(true);
    if (!animate) {
        arrow->transform().SetLocalScale(engine::Vec3(1.0f));
        return;
    }
    arrow->transform().SetLocalScale(engine::Vec3(0.0f));
    scene().tweens().Scale(arrow->transform(), 1.0f, kShowSeconds).SetEase(engine::Ease::OutBounce);
}

void ArrowTutorial::Hide(bool animate) {
    engine::GameObject* arrow = pivotGO.get();
    if (!arrow)
        return;
    scene().tweens().Kill(*arrow);
    if (!animate) {
        arrow->SetActive(false);
        return;
    }
    // The callback runs when the shrinking ends, so it holds a handle and can tell whether the
    // arrow still exists.
    const engine::Handle<engine::GameObject> hidden(*arrow);
    scene()
        .tweens()
        .Scale(arrow->transform(), 0.0f, kShowSeconds)
        .SetEase(engine::Ease::InBounce)
        .OnComplete([hidden] {
            if (hidden)
                hidden->SetActive(false);
        });
}

void ArrowTutorial::SetPosition(const engine::Vec3& position, bool lerp) {
    engine::Transform& pivot = transform();
    // Height comes from the pivot, so a target at ground level does not pull the arrow down.
    const engine::Vec3 to(position.x, pivot.position().y, position.z);
    if (lerp) {
        scene().tweens().Move(pivot, to, kMoveSeconds);
    } else {
        pivot.SetPosition(to);
    }
}

bool ArrowTutorial::IsShown() const {
    const engine::GameObject* arrow = pivotGO.get();
    return arrow && arrow->activeInHierarchy();
}

}  // namespace game
