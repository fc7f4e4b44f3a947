/*
 * Moves a ground anchor by dragging and changes a view's z offset by pinch or wheel. Tick chooses
 * touch or mouse handling, and both routes end in PanCamera and ZoomCamera. The drag events only
 * mark that a drag is on and where it began; the per-frame handlers do the moving, step by step
 * from lastPanPosition_. SetCamera has to run for a world before the radius limit applies, because
 * it fills fireplace_.
 */
#include "game/camera/CameraController.h"

#include <algorithm>

#include "engine/camera/CameraRig.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/buildings/FireplaceController.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"

namespace game {

void CameraController::OnCreate() {
    ClaimInstance();
}

void CameraController::OnDestroy() {
    ReleaseInstance();
}

// The handlers capture this, so both tokens are kept and must be given back in OnDisable before
// the component goes away.
void CameraController::OnEnable() {
    engine::EventSystem& events = scene().eventSystem();
    beginDragToken_ =
        events.onGameViewBeginDrag.Subscribe([this](const engine::PointerEventData&) { OnBeginDrag(); });
    endDragToken_ =
        events.onGameViewEndDrag.Subscribe([this](const engine::PointerEventData&) { OnEndDrag(); });
}

void CameraController::OnDisable() {
    engine::EventSystem& events = scene().eventSystem();
    events.onGameViewBeginDrag.Unsubscribe(beginDragToken_);
    events.onGameViewEndDrag.Unsubscribe(endDragToken_);
    // No end event can arrive after unsubscribing, so the flag is cleared here; a drag cut short
    // would otherwise go on panning after the next enable.
    isDragging_ = false;
}

void CameraController::SetCamera() {
    World* world = World::Current;
    HeartholdWorldInstance* registry = world ? world->heartholdWorldInstance() : nullptr;
    // With no world or no registry the handle is empty: the anchor stays where it is and the
    // radius limit is off.
    fireplace_ = engine::Handle<FireplaceController>(registry ? registry->fireplaceController() : nullptr);
    // A world opens on its fire. The anchor would otherwise stay where the last world left it,
    // perhaps far out over that world's grown reach, and the new world would open on its fog.
    if (const FireplaceController* fire = fireplace_.get()) {
        engine::Vec3 heart = fire->transform().position();
        heart.y = 0.0f;
        transform().SetPosition(heart);
    }
}

void CameraController::OnBeginDrag() {
    const engine::Input& input = scene().input();
    if (const engine::Pointer* pointer = input.primaryPointer()) {
        lastPanPosition_ = engine::Vec3(pointer->position, 0.0f);
    }
    isDragging_ = true;
}

void CameraController::OnEndDrag() {
    isDragging_ = false;
}

void CameraController::Tick() {
    if (scene().input().touchSupported()) {
        HandleTouches();
    } else {
        HandleMouse();
    }
}

void CameraController::HandleTouches() {
    const auto& touches = scene().input().touches();
    // Exactly two fingers zoom. Three or more neither zoom nor pan, since the pan branch below
    // wants exactly one.
    if (touches.size() == 2) {
        const std::array<engine::Vec2, 2> now{touches[0].position, touches[1].position};
        // The first frame of a pinch only records positions, having nothing to compare with. After
        // that, a spread growing from 100 to 120 pixels gives 20 * 0.05 = 1 unit of z.
        if (wasZoomingLastFrame_) {
            const float change =
                glm::distance(now[0], now[1]) - glm::distance(lastZoomPositions_[0], lastZoomPositions_[1]);
            ZoomCamera(change, ZoomSpeedTouch);
        }
        lastZoomPositions_ = now;
        wasZoomingLastFrame_ = true;
        return;
    }
    // Forgets the old pinch, so that the next one does not measure its first change against stale
    // positions.
    wasZoomingLastFrame_ = false;
    if (touches.size() != 1 || !isDragging_)
        return;
    const engine::Touch& touch = touches.front();
    if (touch.phase == engine::TouchPhase::Began) {
        lastPanPosition_ = engine::Vec3(touch.position, 0.0f);
        panFingerId_ = touch.id;
    } else if (touch.id == panFingerId_ && touch.phase == engine::TouchPhase::Moved) {
        PanCamera(engine::Vec3(touch.position, 0.0f));
    }
}

void CameraController::HandleMouse() {
    const engine::Input& input = scene().input();
    // Runs before the drag test, so the wheel zooms with no button held. A wheel delta of 1 moves
    // z by 0.2 * 5.5 = 1.1 units.
    ZoomCamera(input.wheelDelta().y * kWheelAxisPerNotch, ZoomSpeedMouse);
    if (!isDragging_)
        return;
    if (input.ButtonPressed(engine::MouseButton::Left)) {
        lastPanPosition_ = engine::Vec3(input.mousePosition(), 0.0f);
    } else if (input.ButtonHeld(engine::MouseButton::Left)) {
        PanCamera(engine::Vec3(input.mousePosition(), 0.0f));
    }
}

engine::Vec2 CameraController::ScreenSize() const {
    const engine::Vec2 size = scene().input().screenSize();
    // Both sides are at least 1 because PanCamera and GetHeightRatio divide by them.
    return engine::Vec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f));
}

float CameraController::GetHeightRatio() const {
    const engine::Vec2 size = ScreenSize();
    return size.y / size.x;
}

void CameraController::PanCamera(const engine::Vec3& newPanPosition) {
    const engine::Vec2 size = ScreenSize();
    // Screen y grows downward: dragging down pulls the map toward the player, the anchor goes away.
    const engine::Vec2 d =
        engine::Vec2(lastPanPosition_.x - newPanPosition.x, newPanPosition.y - lastPanPosition_.y) / size;
    engine::Transform& anchor = transform();
    const engine::Vec3 right = anchor.right();
    // Flattened and normalized again, so that a tilted anchor keeps its full pan speed along the
    // ground.
    const engine::Vec3 forward = glm::normalize(engine::Vec3(anchor.forward().x, 0.0f, anchor.forward().z));
    engine::Vec3 position = anchor.position() + right * (d.x * PanSpeed) +
                            forward * (d.y * PanSpeed * angleRatio * GetHeightRatio());
    position.y = 0.0f;
    anchor.SetPosition(position);
    CameraConstraintHandler();
    // Updated even when the constraint held the anchor back, so blocked movement is dropped and
    // does not pile up.
    lastPanPosition_ = newPanPosition;
}

void CameraController::CameraConstraintHandler() {
    const FireplaceController* fire = fireplace_.get();
    // Without a fire there is no radius to hold to, and the anchor may go anywhere.
    if (!fire)
        return;
    engine::Transform& anchor = transform();
    const float radius = fire->GetActiveRadius();
    if (glm::distance(anchor.position(), fire->transform().position()) <= radius)
        return;
    engine::Vec3 position = anchor.position();
    const float length = glm::length(position);
    if (length > 0.0f)
        position *= radius / length;
    position.y = 0.0f;
    anchor.SetPosition(position);
}

void CameraController::ZoomCamera(float offset, float speed) {
    // HandleMouse calls this every frame, mostly with a still wheel; returning here leaves z as it
    // is, even if something else put it outside the bounds.
    if (offset == 0.0f)
        return;
    engine::VirtualCamera* view = _cameraOffset.get();
    if (!view)
        return;
    // ZoomBounds.x must not exceed ZoomBounds.y, as std::clamp requires. With the default bounds,
    // 11.5 plus 1.1 stops at 12.
    view->cameraOffset.z = std::clamp(view->cameraOffset.z + offset * speed, ZoomBounds.x, ZoomBounds.y);
}

// A missing view also reads as 0, which cannot be told apart from a real offset of 0.
float CameraController::zoom() const {
    const engine::VirtualCamera* view = _cameraOffset.get();
    return view ? view->cameraOffset.z : 0.0f;
}

}  // namespace game
