/*
 * Folds the settings of the live, enabled groups on an object and its ancestors into one effect,
 * walking the parent links afresh on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect effect;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            const auto* group = component->alive() ? component->As<CanvasGroup>() : nullptr;
            if (!group || !group->isActiveAndEnabled())
                continue;
            // Order does not matter: nested groups at 0.5 and 0.5 give 0.25.
            effect.alpha *= group->alpha;
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
        }
    }
    return effect;
}

}  // namespace engine
