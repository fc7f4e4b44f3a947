#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Opacity and input switches for a whole subtree. Groups nest: alphas multiply, the switches
// combine with AND. Alpha does not decide hits: a fully transparent group that blocks input is
// how a screen-wide blocker is made, and a panel that hides turns blocksRaycasts off itself.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;          ///< [0, 1]
    bool interactable = true;    ///< buttons below accept clicks
    bool blocksRaycasts = true;  ///< elements below can be hit by the pointer

    // What every live group from `object` up to the top of its hierarchy adds up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);
};

}  // namespace engine
