#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace game {

// Sets the layers the pointer's rays from its camera reach, once, when first ticked: taps then
// find only what the game means to be tapped.
class CameraInputLayerMaskSetter : public engine::Component {
public:
    engine::LayerMask inputLayerMask = engine::kAllLayers;

    void OnFirstTick() override;
};

}  // namespace game
