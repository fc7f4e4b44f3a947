#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// The press and release of the big build button: the pressed face, the sprite of each state, and
// the guards that keep a scroll or a double tap from pressing it by accident.
class BigButtonHolding : public engine::Component,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler,
                         public engine::PointerExitHandler,
                         public engine::PointerClickHandler {
public:
    static constexpr float kDragCancelPixels = 50.0f;  ///< a press that moves further is a scroll

    void OnCreate() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

    // Shows the pressed or the released sprite, as the button is now.
    void SetSpriteButton();
    bool alreadyDown() const { return alreadyDown_; }

    engine::Event<> onDownEvent;
    engine::Event<> onUpEvent;
    engine::Event<> onClickEvent;

    // --- editor data -------------------------------------------------------------------------
    bool inputAnim = true;  ///< the face moves down while pressed
    engine::Handle<engine::RectTransform> preparationStateRectTransform;
    engine::Vec2 anchoredPositionUp{0.0f};    ///< (top offset, bottom offset) released
    engine::Vec2 anchoredPositionDown{0.0f};  ///< (top offset, bottom offset) pressed
    bool overrideAnimTarget = false;
    engine::Handle<engine::GameObject> animTarget;
    engine::Handle<engine::Image> buttonImage;
    engine::Handle<engine::Image> imageTrigger;
    bool onScrollRect = false;
    bool blockRaycastingAfterClick = false;
    double blockingDelay = 1.0;  ///< [>= 0] seconds

    std::string downButtonSprite;  ///< set by the build button
    std::string upButtonSprite;

private:
    void Release();
    void PlaceFace(const engine::Vec2& offsets);
    void SetTriggerReceives(bool receives);
    engine::Routine DragWatch();
    engine::Routine PauseAfterRelease();

    engine::Handle<engine::GameObject> target_;
    engine::Vec3 initialScale_{1.0f};
    engine::Vec2 startTouchPos_{0.0f};
    engine::Vec2 dragTouchPos_{0.0f};
    bool alreadyDown_ = false;
    engine::RoutineHandle dragWatch_;
};

}  // namespace game
