#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// Turns a view slowly around what it follows (capture and attract mode).
class AutoOrbitCamera : public engine::Component {
public:
    void Tick() override;

    engine::Handle<engine::VirtualCamera> orbital;
    float speed = 60.0f;  ///< degrees per second
};

}  // namespace game
