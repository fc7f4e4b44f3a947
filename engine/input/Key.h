#pragma once

#include <cstdint>

namespace engine {

// Keys carry SDL2's key codes, so a window backend passes SDL's code straight through and a key
// without a name here still works (cast its code). Printable keys are their lower-case character.
enum class Key : std::int32_t {
    Unknown = 0,
    Backspace = '\b',
    Tab = '\t',
    Return = '\r',
    Escape = 0x1B,
    Space = ' ',
    Minus = '-',
    Equals = '=',
    Num0 = '0',
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 0x7F,
    // Keys without a character are their scan code with bit 30 set.
    F1 = (1 << 30) | 58,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Right = (1 << 30) | 79,
    Left = (1 << 30) | 80,
    Down = (1 << 30) | 81,
    Up = (1 << 30) | 82,
    KeypadMinus = (1 << 30) | 86,
    KeypadPlus = (1 << 30) | 87,
    LeftCtrl = (1 << 30) | 224,
    LeftShift = (1 << 30) | 225,
    LeftAlt = (1 << 30) | 226,
    Back = (1 << 30) | 270,  ///< the phone's back button
};

// SDL2's numbering, for the same reason as the keys.
enum class MouseButton : std::uint8_t { Left = 1, Middle = 2, Right = 3 };

}  // namespace engine
