#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

// One raw input event as a backend delivers it, oldest first. Positions are screen pixels with
// the origin at the top-left corner; a window backend converts to that before pushing.
struct InputEvent {
    enum class Type : std::uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,  ///< the system took the touch away (a call, the app going to the background)
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        KeyDown,  ///< repeats while held are ignored
        KeyUp,
        Resize,
    };

    Type type = Type::MouseMove;
    int touchId = 0;                         ///< touch events: finger id, reused after lift [>= 0]
    Vec2 position{0.0f};                     ///< touch and mouse events; Resize: the new screen size
    Vec2 wheel{0.0f};                        ///< Wheel: x to the right, y away from the user
    MouseButton button = MouseButton::Left;  ///< MouseDown, MouseUp
    Key key = Key::Unknown;                  ///< KeyDown, KeyUp
    float density = 1.0f;                    ///< Resize: pixels per window point [> 0]

    static InputEvent Touch(Type type, int id, Vec2 position) {
        return {.type = type, .touchId = id, .position = position};
    }
    static InputEvent Mouse(Type type, Vec2 position, MouseButton button = MouseButton::Left) {
        return {.type = type, .position = position, .button = button};
    }
    static InputEvent Scroll(Vec2 wheel) { return {.type = Type::Wheel, .wheel = wheel}; }
    static InputEvent KeyEvent(Type type, Key key) { return {.type = type, .key = key}; }
    static InputEvent Resized(Vec2 size, float density = 1.0f) {
        return {.type = Type::Resize, .position = size, .density = density};
    }
};

}  // namespace engine
