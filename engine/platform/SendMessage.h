#pragma once

#include <concepts>

#include "engine/core/GameObject.h"

namespace engine {

// A message to a scene object is a handler interface: every live component of the object that
// implements it hears the call, in the order the components were added; the others ignore it.
// Returns how many heard it, so a sender can tell an object that had no handler.
template <class Handler, class... Params, class... Args>
requires std::invocable<void (Handler::*)(Params...), Handler&, Args...>
int SendMessage(GameObject& target, void (Handler::*method)(Params...), Args&&... args) {
    int heard = 0;
    for (Handler* handler : target.GetComponents<Handler>()) {
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component && !component->isActiveAndEnabled())
            continue;
        (handler->*method)(args...);
        ++heard;
    }
    return heard;
}

// The tap message: a short touch on the game view landed on this object.
class PointerTapHandler {
public:
    virtual void OnPointerTap() = 0;

protected:
    ~PointerTapHandler() = default;
};

// Sends the tap message to `target`; the number of handlers that heard it.
inline int SendPointerTap(GameObject& target) {
    return SendMessage(target, &PointerTapHandler::OnPointerTap);
}

}  // namespace engine
