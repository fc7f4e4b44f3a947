#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsTypes.h"

namespace game {

// Places the target-spot marker on the ground while a villager card is dragged over the world.
// Only the marker lives here so far: the drag and drop come with the card deck.
class CharacterDirector : public engine::Component {
public:
    void OnCreate() override;

    engine::LayerMask groundLayer = engine::kAllLayers;
    engine::Template targetSpotTemplate;  ///< the marker
    float indicatorScreenOffset = 0.1f;   ///< [0, 0.25] of the screen width above the pointer

    engine::GameObject* TargetSpotObject() const { return targetSpotObject.get(); }

private:
    engine::Handle<engine::GameObject> targetSpotObject;
};

}  // namespace game
