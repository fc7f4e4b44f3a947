#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/GameFlowPorts.h"

namespace engine {
class Camera;
class VirtualCamera;
struct PointerEventData;
}  // namespace engine

namespace game {

class FireplaceController;

// The anchor on the ground the game camera follows: one finger (or the mouse) drags it over the
// map, two fingers (or the wheel) zoom, and it never leaves the area the fire lights.
class CameraController : public engine::Component,
                         public CameraPort,
                         public engine::InstanceSlot<CameraController> {
public:
    static constexpr float ZoomSpeedTouch = 0.05f;     ///< zoom per pixel of pinch change
    static constexpr float ZoomSpeedMouse = 5.5f;      ///< zoom per unit of the wheel axis
    static constexpr float kWheelAxisPerNotch = 0.2f;  ///< one notch of a mouse wheel: a small step
    static constexpr float PanSpeed = 20.0f;           ///< world units per screen width of drag

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Tick() override;

    void SetCamera() override;
    void OnBeginDrag();
    void OnEndDrag();
    void PanCamera(const engine::Vec3& newPanPosition);
    void ZoomCamera(float offset, float speed);
    void CameraConstraintHandler();
    float GetHeightRatio() const;

    bool isDragging() const { return isDragging_; }
    float zoom() const;

    // --- editor data -------------------------------------------------------------------------
    engine::Handle<engine::VirtualCamera> _cameraOffset;  ///< the game view; its offset's z is the zoom
    engine::Vec2 ZoomBounds{-12.0f, 12.0f};               ///< (minimum, maximum) of that z
    float angleRatio = 1.5f;                              ///< extra pan along the forward axis

private:
    void HandleTouches();
    void HandleMouse();
    engine::Vec2 ScreenSize() const;

    engine::Vec3 lastPanPosition_{0.0f};
    bool isDragging_ = false;
    engine::Handle<FireplaceController> fireplace_;
    std::array<engine::Vec2, 2> lastZoomPositions_{};
    bool wasZoomingLastFrame_ = false;
    int panFingerId_ = 0;
    engine::EventToken beginDragToken_ = 0;
    engine::EventToken endDragToken_ = 0;
};

}  // namespace game
