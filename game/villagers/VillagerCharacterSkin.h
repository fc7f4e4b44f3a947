#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

// One look of a villager: its own animator and the hand its tools hang from.
class VillagerCharacterSkin : public engine::Component {
public:
    engine::Handle<engine::Animator> skinAnimator;
    engine::Handle<engine::GameObject> rightHandTransform;

    engine::Animator* SkinAnimator() const { return skinAnimator.get(); }
    engine::GameObject* RightHandTransform() const { return rightHandTransform.get(); }
};

}  // namespace game
