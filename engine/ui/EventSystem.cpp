/*
 * Turns the frame's pointers into handler calls and hook events. Process finds the stored state of
 * a pointer, raycasts once, then runs hover, press, drag and release in that order, so a press and
 * release reported in one frame still make a full click. Handlers can destroy objects or switch
 * the system off in the middle of this, so targets are kept as handles and Live() is asked again
 * between calls. The press's targets are chosen when it starts and kept in its state until the
 * release or a drag clears them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// A disabled component does not count, so the search in FindHandler goes on to the ancestors when
// an object's one handler is switched off.
template <class HandlerT>
bool Implements(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->alive() && component->isActiveAndEnabled() && component->template As<HandlerT>()) {
            return true;
        }
    }
    return false;
}

// The nearest object from `from` upwards with a live component implementing any of the handlers.
template <class... HandlerT>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        if ((Implements<HandlerT>(t->gameObject()) || ...))
            return &t->gameObject();
    }
    return nullptr;
}

// Innermost object first, root last; a null hit gives an empty chain, which UpdateHover treats as
// leaving everything.
std::vector<Handle<GameObject>> ChainFrom(GameObject* hit) {
    std::vector<Handle<GameObject>> chain;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(t->gameObject());
    return chain;
}

bool InChain(const std::vector<Handle<GameObject>>& chain, const Handle<GameObject>& object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

}  // namespace

void EventSystem::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        return;
    // Counting the switch-offs, rather than looking at enabled_ alone, lets Live() notice a
    // handler that switches off and on again within one Process.
    ++offCount_;
    // During Process the states are in use; Process drops them when it is done.
    if (!processing_)
        pointers_.clear();
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
    for (const PointerState& state : pointers_) {
        if (state.id == pointerId)
            return state.overUi;
    }
    return false;
}

void EventSystem::Process(Input& input, Scene&) {
    if (!enabled_)
        return;
    processing_ = true;
    // Live() compares against this snapshot, so it must be taken before any handler can run.
    processOffCount_ = offCount_;
    for (PointerState& state : pointers_)
        state.seen = false;
    for (const Pointer& pointer : input.pointers()) {
        // The reference holds through the call: StateFor alone grows pointers_, and SetEnabled
        // leaves the list uncleared while processing_ is set.
        ProcessPointer(StateFor(pointer.id), pointer);
        if (!Live())
            break;
    }
    processing_ = false;
    if (offCount_ != processOffCount_) {
        pointers_.clear();
        return;
    }
    // A pointer missing from this frame's input is forgotten, so a later one with the same id
    // starts from a fresh state.
    std::erase_if(pointers_, [](const PointerState& state) { return !state.seen; });
}

EventSystem::PointerState& EventSystem::StateFor(int pointerId) {
    for (PointerState& state : pointers_) {
        if (state.id == pointerId)
            return state;
    }
    PointerState& added = pointers_.emplace_back();
    added.id = pointerId;
    return added;
}

void EventSystem::ProcessPointer(PointerState& state, const Pointer& pointer) {
    state.seen = true;
    GameObject* hit = raycaster_.Raycast(pointer.position);
    // Set ahead of the early returns below, so IsPointerOverUi answers for an ignored pointer too.
    state.overUi = hit != nullptr;
    if (state.ignored) {
        if (!pointer.down)
            state.ignored = false;
        return;
    }
    // Down, with neither a press this frame nor one on record: its start was missed, for example
    // because the states were cleared while it was held. The frame that reports it up also returns
    // early above, so no release is sent for it.
    if (pointer.down && !pointer.pressed && !state.pressed) {
        state.ignored = true;
        return;
    }

    // Holds the press as it stood before this frame; Press overwrites these fields when a new one
    // starts.
    PointerEventData data{.pointerId = pointer.id,
                          .position = pointer.position,
                          .delta = pointer.delta,
                          .pressPosition = state.pressPosition,
                          .pressObject = state.pressObject,
                          .hoverObject = hit,
                          .dragging = state.dragging};
    UpdateHover(state, data, hit);
    if (Live() && pointer.pressed)
        Press(state, data, hit);
    if (Live() && state.pressed && pointer.delta != Vec2(0.0f))
        UpdateDrag(state, data);
    if (Live() && pointer.released)
        Release(state, data, hit, pointer.canceled);
    // A lifted finger no longer hovers anything.
    if (Live() && pointer.touch && pointer.released)
        UpdateHover(state, data, nullptr);
}

void EventSystem::UpdateHover(PointerState& state, PointerEventData& data, GameObject* hit) {
    std::vector<Handle<GameObject>> chain = ChainFrom(hit);
    // The new chain is stored before any handler runs, so the state is already current if one of
    // them stops the loop. Moving from button A to button B in the same panel exits A and enters
    // B; the panel is in both chains and hears nothing.
    std::vector<Handle<GameObject>> previous = std::exchange(state.hovered, chain);
    data.hoverObject = hit;
    // Leave from the inside out, enter from the outside in.
    for (const Handle<GameObject>& object : previous) {
        if (!InChain(chain, object)) {
            Send<PointerExitHandler>(object, [&](PointerExitHandler& h) { h.OnPointerExit(data); });
        }
        if (!Live())
            return;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!InChain(previous, *it)) {
            Send<PointerEnterHandler>(*it, [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
        }
        if (!Live())
            return;
    }
}

void EventSystem::Press(PointerState& state, PointerEventData& data, GameObject* hit) {
    state.pressed = true;
    state.dragging = false;
    state.pressPosition = data.position;
    state.onGameView = hit == nullptr;
    state.pressObject = hit;
    data.pressPosition = state.pressPosition;
    data.pressObject = state.pressObject;
    data.dragging = false;
    if (state.onGameView) {
        Raise(onGameViewDown, data);
        return;
    }
    // All three targets are fixed before the down handler runs, so what that handler changes
    // cannot redirect the rest of the press. They may be three different objects, or empty.
    state.upTarget = FindHandler<PointerUpHandler>(hit);
    state.clickTarget = FindHandler<PointerClickHandler>(hit);
    state.dragTarget = FindHandler<BeginDragHandler, DragHandler, EndDragHandler>(hit);
    Send<PointerDownHandler>(FindHandler<PointerDownHandler>(hit),
                             [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::UpdateDrag(PointerState& state, PointerEventData& data) {
    if (!state.dragging) {
        // Straight distance from the press point, not the path travelled. With a threshold of 10
        // and a press at (100, 100), the point (106, 108) is exactly 10 away and starts the drag.
        if (glm::distance(data.position, state.pressPosition) < dragThreshold)
            return;
        // The click target is kept here, so a click can still follow however far the pointer
        // wandered.
        if (!state.onGameView && !state.dragTarget)
            return;  // nobody drags it: the press stays a press
        state.dragging = true;
        data.dragging = true;
        if (state.onGameView) {
            Raise(onGameViewBeginDrag, data);
        } else {
            // A drag rules out the click even when one object handles both.
            state.clickTarget.Reset();
            if (state.upTarget && !(state.upTarget == state.dragTarget)) {
                // Emptied before sending, so Release finds no up target and the handler does not
                // hear a second up.
                const Handle<GameObject> handedOver = std::exchange(state.upTarget, nullptr);
                Send<PointerUpHandler>(handedOver, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
                if (!Live())
                    return;
            }
            Send<BeginDragHandler>(state.dragTarget, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        }
        if (!Live())
            return;
    }
    // Reached in the frame the drag begins as well, so begin drag is followed at once by the first
    // drag.
    if (state.onGameView) {
        Raise(onGameViewDrag, data);
    } else {
        Send<DragHandler>(state.dragTarget, [&](DragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Release(PointerState& state, PointerEventData& data, GameObject* hit, bool canceled) {
    if (!state.pressed)
        return;
    // Clear the press first: a handler may look at this pointer again.
    const PointerState press = state;
    // The handlers below work from the copy and from data, which still carries the press object
    // and the dragging flag.
    state.pressed = false;
    state.dragging = false;
    state.pressObject.Reset();
    state.upTarget.Reset();
    state.clickTarget.Reset();
    state.dragTarget.Reset();

    if (press.onGameView) {
        Raise(onGameViewUp, data);
        if (!canceled && !press.dragging && !hit)
            Raise(onGameViewClick, data);
        // A canceled pointer still ends its drag, so whoever heard the beginning can finish;
        // cancelling suppresses just the click.
        if (press.dragging)
            Raise(onGameViewEndDrag, data);
        return;
    }
    Send<PointerUpHandler>(press.upTarget, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // Compares the click handlers found from both hits, not the hits themselves: pressing a
    // button's label and releasing on its icon is still a click.
    if (!canceled && press.clickTarget && FindHandler<PointerClickHandler>(hit) == press.clickTarget.get()) {
        Send<PointerClickHandler>(press.clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
        // Looked up again because the click handler may have destroyed its own object.
        if (GameObject* clicked = press.clickTarget.get())
            onClick.Invoke(*clicked);
    }
    if (press.dragging) {
        Send<EndDragHandler>(press.dragTarget, [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
}

// Calls the matching components of this one object, without climbing to its parents. An empty
// target sends nothing, and a handler that switches the system off also silences the components
// after it.
template <class HandlerT, class Call>
void EventSystem::Send(const Handle<GameObject>& target, Call&& call) {
    // Index, not iterator: a handler may add components; and the object may go at any call.
    for (std::size_t i = 0; Live() && target && i < target->components().size(); ++i) {
        Component* component = target->components()[i].get();
        if (!component->alive() || !component->isActiveAndEnabled())
            continue;
        if (auto* handler = component->template As<HandlerT>())
            call(*handler);
    }
}

void EventSystem::Raise(Event<const PointerEventData&>& hook, const PointerEventData& data) {
    if (Live())
        hook.Invoke(data);
}

}  // namespace engine
