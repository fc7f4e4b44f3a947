/*
 * Scrolling measures the content against the view in the view's local space, clamps the wanted
 * move there, then writes it to the content's anchoredPosition in its parent's units. Drags and
 * the glide both go through Scroll, which returns the move really made, while
 * SetNormalizedPosition works out its own target and calls Shift directly. OnDrag gathers moves in
 * dragMoved_; Tick turns them into velocity_ during the drag and spends that speed once OnEndDrag
 * has cleared dragging_.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// How quickly the glide speed follows the finger while dragging, per second: high enough to
// follow a flick, low enough to smooth the jitter of single frames.
constexpr float kVelocityFollowRate = 10.0f;
// Below this speed (viewport units per second) a glide stops.
constexpr float kStopSpeed = 1.0f;

Rect Bounds(const std::array<Vec2, 4>& corners) {
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low, high - low};
}

// How far the content's near edge may move along one axis: it must keep covering the view.
float ClampAxis(float contentMin, float contentSize, float viewMin, float viewSize, float offset) {
    // Past this test the content is the larger, which also keeps the lower bound below the upper
    // one, as std::clamp requires.
    if (contentSize <= viewSize)
        return 0.0f;
    // With a view of 100 at 0 and content of 300 at 0, the near edge may lie from -200 to 0, so an
    // offset of -250 gives -200.
    const float moved = std::clamp(contentMin + offset, viewMin + viewSize - contentSize, viewMin);
    return moved - contentMin;
}

}  // namespace

RectTransform* ScrollRect::view() const {
    return viewport ? viewport.get() : GetComponent<RectTransform>();
}

std::optional<ScrollRect::Layout> ScrollRect::Measure() const {
    const RectTransform* frame = view();
    if (!content || !frame)
        return std::nullopt;
    const RectTransform::Space viewSpace = RectTransform::SpaceOf(frame->gameObject());
    // A view scaled to nothing has no inverse, so there is no layout and callers report zero or
    // leave the content where it is.
    const std::optional<Affine2> canvasToView = viewSpace.toCanvas.Inverse();
    if (!canvasToView)
        return std::nullopt;
    const RectTransform::Space contentSpace = RectTransform::SpaceOf(content->gameObject());
    const Affine2 contentToView = *canvasToView * contentSpace.toCanvas;
    const Vec2 a = contentSpace.rect.min;
    const Vec2 b = contentSpace.rect.max();
    return Layout{viewSpace.rect, Bounds({contentToView.Apply(a), contentToView.Apply({b.x, a.y}),
                                          contentToView.Apply(b), contentToView.Apply({a.x, b.y})})};
}

Vec2 ScrollRect::normalizedPosition() const {
    const std::optional<Layout> layout = Measure();
    if (!layout)
        return Vec2(0.0f);
    const Vec2 hidden = layout->content.size - layout->view.size;
    // The bottom edges are compared because y runs downwards: content of 300 ending at 150, in a
    // view of 100 ending at 100, hides 200 and gives 50 / 200 = 0.25.
    return {hidden.x > 0.0f ? (layout->view.min.x - layout->content.min.x) / hidden.x : 0.0f,
            hidden.y > 0.0f ? (layout->content.max().y - layout->view.max().y) / hidden.y : 0.0f};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    const std::optional<Layout> layout = Measure();
    if (!layout)
        return;
    const Vec2 target = glm::clamp(position, Vec2(0.0f), Vec2(1.0f));
    const Vec2 hidden = glm::max(layout->content.size - layout->view.size, Vec2(0.0f));
    const float left = layout->view.min.x - target.x * hidden.x;
    const float bottom = layout->view.max().y + target.y * hidden.y;
    Shift({hidden.x > 0.0f ? left - layout->content.min.x : 0.0f,
           hidden.y > 0.0f ? bottom - layout->content.max().y : 0.0f});
}

Vec2 ScrollRect::Scroll(Vec2 offset) {
    const std::optional<Layout> layout = Measure();
    if (!layout)
        return Vec2(0.0f);
    const Rect& c = layout->content;
    const Rect& v = layout->view;
    const Vec2 moved{horizontal ? ClampAxis(c.min.x, c.size.x, v.min.x, v.size.x, offset.x) : 0.0f,
                     vertical ? ClampAxis(c.min.y, c.size.y, v.min.y, v.size.y, offset.y) : 0.0f};
    Shift(moved);
    return moved;
}

void ScrollRect::Shift(Vec2 offset) {
    const RectTransform* frame = view();
    if (!frame || !content)
        return;
    const Transform* parent = content->gameObject().transform().parent();
    if (!parent)
        return;
    // The content's position is held in its parent's units, which may be scaled against the view.
    const Affine2 viewToCanvas = RectTransform::SpaceOf(frame->gameObject()).toCanvas;
    const std::optional<Affine2> canvasToParent =
        RectTransform::SpaceOf(parent->gameObject()).toCanvas.Inverse();
    if (!canvasToParent)
        return;
    // The offset is a distance, not a point, so only the linear parts apply: under a parent scaled
    // by 2 against the view, 10 view units become 5.
    content->anchoredPosition += canvasToParent->ApplyLinear(viewToCanvas.ApplyLinear(offset));
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = Vec2(0.0f);
    dragMoved_ = Vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    const RectTransform* frame = view();
    if (!frame)
        return;
    const std::optional<Vec2> now = frame->ScreenToLocal(data.position);
    const std::optional<Vec2> before = frame->ScreenToLocal(data.position - data.delta);
    if (!now || !before)
        return;
    // Counting the move Scroll allowed, not the finger's path, builds up no speed while the
    // content is pressed against its end.
    dragMoved_ += Scroll(*now - *before);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::Tick() {
    const auto dt = static_cast<float>(clock().unscaledDeltaTime());
    // A zero step would divide by zero below; dragMoved_ is kept for the next tick.
    if (dt <= 0.0f)
        return;
    if (dragging_) {
        const float follow = std::min(1.0f, dt * kVelocityFollowRate);
        // At 60 ticks per second follow is about 0.17, so 10 units dragged in one tick (600 per
        // second) lift a resting speed to about 100. A finger held still draws it back towards 0.
        velocity_ += (dragMoved_ / dt - velocity_) * follow;
        dragMoved_ = Vec2(0.0f);
        return;
    }
    if (!inertia || velocity_ == Vec2(0.0f))
        return;
    const Vec2 wanted = velocity_ * dt;
    const Vec2 moved = Scroll(wanted);
    // An axis that ran into its end stops there.
    if (std::abs(moved.x) < std::abs(wanted.x) * 0.999f)
        velocity_.x = 0.0f;
    if (std::abs(moved.y) < std::abs(wanted.y) * 0.999f)
        velocity_.y = 0.0f;
    // The power of dt makes the slowing independent of the tick rate: at 0.135, a speed of 1000
    // falls to 135 after one second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (glm::length(velocity_) < kStopSpeed)
        velocity_ = Vec2(0.0f);
}

}  // namespace engine
