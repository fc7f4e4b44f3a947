#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// Zooms a view in and out with two keys, easing toward the target offset.
class CreativeCameraZoom : public engine::Component {
public:
    void Tick() override;

    engine::Handle<engine::VirtualCamera> _cameraOffset;
    float speed = 2.5f;  ///< offset units per second held
    engine::Key zoomKey = engine::Key::KeypadPlus;
    engine::Key unzoomKey = engine::Key::KeypadMinus;
    float zOffsetCurrentValue = 0.0f;
    float zOffsetTargetValue = 0.0f;
};

}  // namespace game
