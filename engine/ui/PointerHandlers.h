#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// What a pointer handler is told. Positions are screen pixels, origin top-left.
struct PointerEventData {
    int pointerId = 0;  ///< a touch's finger id, or Pointer::kMouseId
    Vec2 position{0.0f};
    Vec2 delta{0.0f};                ///< movement this frame
    Vec2 pressPosition{0.0f};        ///< where the pointer went down
    Handle<GameObject> pressObject;  ///< the element hit at the press; empty on the game view
    Handle<GameObject> hoverObject;  ///< the element under the pointer now; empty over the game view
    bool dragging = false;           ///< moved past the drag threshold and taken by a drag handler
};

// Components implement the handlers they need. The event system gives an event to the nearest
// object, from the one hit up through its ancestors, that has a live component implementing it,
// and there to every such component in order. Enter and exit go to every object along the way
// whose hover state changed.

class PointerEnterHandler {
public:
    virtual void OnPointerEnter(const PointerEventData& data) = 0;

protected:
    ~PointerEnterHandler() = default;
};

class PointerExitHandler {
public:
    virtual void OnPointerExit(const PointerEventData& data) = 0;

protected:
    ~PointerExitHandler() = default;
};

class PointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& data) = 0;

protected:
    ~PointerDownHandler() = default;
};

// Goes to the object that took the press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& data) = 0;

protected:
    ~PointerUpHandler() = default;
};

// Pressed and released over the same handler, with no drag in between.
class PointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& data) = 0;

protected:
    ~PointerClickHandler() = default;
};

// Drag events go to the nearest object implementing any of the three.
class BeginDragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& data) = 0;

protected:
    ~BeginDragHandler() = default;
};

class DragHandler {
public:
    virtual void OnDrag(const PointerEventData& data) = 0;

protected:
    ~DragHandler() = default;
};

class EndDragHandler {
public:
    virtual void OnEndDrag(const PointerEventData& data) = 0;

protected:
    ~EndDragHandler() = default;
};

}  // namespace engine
