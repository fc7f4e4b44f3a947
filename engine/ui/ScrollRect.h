#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves `content` inside `viewport`, never past its ends, and with
// inertia it glides on after the release. An axis on which the content is no bigger than the
// viewport does not scroll. Put a RectMask on the viewport so that what is scrolled out can
// neither be seen nor pressed. Entries inside it that take clicks keep working: a press that
// turns into a drag is handed to the scroll view and clicks nothing.
class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    static constexpr float kDefaultDecelerationRate = 0.135f;

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  ///< empty: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = kDefaultDecelerationRate;  ///< share of the speed kept per second [0, 1)

    // x: 0 shows the left end, 1 the right end; y: 0 shows the bottom end, 1 the top end. 0 on an
    // axis that does not scroll.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    Vec2 velocity() const { return velocity_; }  ///< viewport units per second
    void StopMovement() { velocity_ = Vec2(0.0f); }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void Tick() override;

private:
    // The viewport's rectangle and the content's bounds, both in the viewport's local space.
    struct Layout {
        Rect view;
        Rect content;
    };
    RectTransform* view() const;
    std::optional<Layout> Measure() const;
    // Moves the content by `offset` (viewport space) as far as its ends allow; gives what it moved.
    Vec2 Scroll(Vec2 offset);
    void Shift(Vec2 offset);

    Vec2 velocity_{0.0f};
    Vec2 dragMoved_{0.0f};  ///< moved by drags since the last tick
    bool dragging_ = false;
};

}  // namespace engine
