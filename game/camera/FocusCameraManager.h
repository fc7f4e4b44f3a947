#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "game/buildings/BuildingPorts.h"
#include "game/map/MapPorts.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// Glides the view onto something worth seeing (a building going up, a decoration appearing), holds
// it, and returns to the game view.
class FocusCameraManager : public engine::Component,
                           public FocusCameraPort,
                           public CameraFocusPort,
                           public engine::InstanceSlot<FocusCameraManager> {
public:
    static constexpr const char* kFocusState = "Focus";
    static constexpr const char* kGameState = "Game";
    static constexpr double kFocusBlend = 0.5;
    static constexpr double kFocusActionBlend = 0.7;

    void OnCreate() override;
    void OnDestroy() override;

    void ZoomFocus(engine::Transform& target, float length);
    void ZoomFocusAction(engine::Transform& target, float length, std::function<void()> arrived) override;
    void ZoomFocusAction(engine::Transform& target, float length) override {
        ZoomFocusAction(target, length, {});
    }

    engine::Handle<engine::VirtualCamera> _virtualCamera;  ///< the focus view
};

}  // namespace game
