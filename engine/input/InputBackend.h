#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// Where input comes from: the window (SDL2 events) or a script (tests, autoplay). Input polls it
// once at the start of every frame. A window backend forwards real touches as touches and leaves
// out the mouse events the system makes up from them, or every tap would arrive twice; it numbers
// fingers from 0, reusing the lowest free id, and scales SDL's 0..1 touch coordinates to pixels.
class InputBackend {
public:
    virtual ~InputBackend() = default;

    // Appends the events that arrived since the last poll, oldest first.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
    // Whether the device has a touch screen; the camera reads touches there and the mouse elsewhere.
    virtual bool touchSupported() const = 0;
};

}  // namespace engine
