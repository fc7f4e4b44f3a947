#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

class Canvas;
class GameObject;
class Input;
struct Pointer;
class Scene;

// Routes pointer input to the interface first, then to the game view. Each frame, for every
// pointer (the mouse with its left button, every touch):
//  - enter / exit as the element under it changes (a touch hovers only while it is down);
//  - a press goes to the element hit. The element's pointer-down handler hears it; the up handler
//    found from it hears the release wherever that happens; its click handler hears a click when
//    the release lands on the same click handler and no drag took the press;
//  - once the press has travelled dragThreshold pixels it becomes a drag of the nearest drag
//    handler: begin drag, then drag on every frame it moves, end drag at the release. A drag
//    handler other than the pressed element takes the press over: the up handler hears the
//    release at once and no click follows (a list scrolls instead of pressing its entry);
//  - a press that hits no element is the game view's: the same events are raised on the onGameView
//    hooks, where the tap router and the camera listen.
// An element with no handler still takes the pointer, so a plain image blocks the game view.
// Switched off, nothing is raised at all; presses in progress are forgotten (they end in no up,
// no click and no end drag) and a pointer still down when it is switched on again is ignored until
// it is released.
class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    float dragThreshold = kDefaultDragThreshold;  ///< screen pixels [>= 0]

    EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Called by the engine once per frame, right after Input::BeginFrame.
    void Process(Input& input, Scene& scene);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    UiRaycaster& raycaster() { return raycaster_; }
    const UiRaycaster& raycaster() const { return raycaster_; }
    GameObject* Raycast(Vec2 screen) const { return raycaster_.Raycast(screen); }
    // Whether the pointer was over an element when this frame's input was routed; false for a
    // pointer the event system does not know (or while it is off).
    bool IsPointerOverUi(int pointerId) const;

    // Set by the renderer: where the camera ray through a screen point meets a world-space canvas,
    // in that canvas' units; none when it misses. World-space canvases take no pointer without it.
    std::function<std::optional<Vec2>(const Canvas& canvas, Vec2 screen)> worldCanvasPoint;

    // The game view: presses that hit no element.
    Event<const PointerEventData&> onGameViewDown;
    Event<const PointerEventData&> onGameViewUp;
    Event<const PointerEventData&> onGameViewClick;  ///< released over the game view, no drag
    Event<const PointerEventData&> onGameViewBeginDrag;
    Event<const PointerEventData&> onGameViewDrag;
    Event<const PointerEventData&> onGameViewEndDrag;
    // An element's click handler heard a click; raised after it, with the handler's object.
    Event<GameObject&> onClick;

private:
    struct PointerState {
        int id = 0;
        bool seen = false;     ///< reported by Input this frame
        bool ignored = false;  ///< down without a press seen: waits for its release
        bool overUi = false;
        std::vector<Handle<GameObject>> hovered;  ///< the element under it and its ancestors
        // The press in progress.
        bool pressed = false;
        bool onGameView = false;
        bool dragging = false;
        Vec2 pressPosition{0.0f};
        Handle<GameObject> pressObject;
        Handle<GameObject> upTarget;
        Handle<GameObject> clickTarget;
        Handle<GameObject> dragTarget;
    };

    PointerState& StateFor(int pointerId);
    void ProcessPointer(PointerState& state, const Pointer& pointer);
    void UpdateHover(PointerState& state, PointerEventData& data, GameObject* hit);
    void Press(PointerState& state, PointerEventData& data, GameObject* hit);
    void UpdateDrag(PointerState& state, PointerEventData& data);
    void Release(PointerState& state, PointerEventData& data, GameObject* hit, bool canceled);

    template <class HandlerT, class Call>
    void Send(const Handle<GameObject>& target, Call&& call);
    void Raise(Event<const PointerEventData&>& hook, const PointerEventData& data);
    // Still on, and not switched off (and on again) by a handler during this Process.
    bool Live() const { return enabled_ && offCount_ == processOffCount_; }

    UiRaycaster raycaster_;
    std::vector<PointerState> pointers_;
    bool enabled_ = true;
    bool processing_ = false;
    std::uint64_t offCount_ = 0;  ///< times switched off
    std::uint64_t processOffCount_ = 0;
};

}  // namespace engine
