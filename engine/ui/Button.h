#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// A click handler with an on/off switch. Put it on the element with the image, or on an ancestor
// of it: clicks bubble up to it.
class Button : public Component, public PointerClickHandler {
public:
    bool interactable = true;
    Event<> onClick;

    // Its own switch and every canvas group above it.
    bool IsInteractable() const;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
