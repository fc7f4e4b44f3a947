#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace engine {

enum class TouchPhase : std::uint8_t {
    Began,       ///< touched down this frame (it may have moved too)
    Moved,       ///< held and moved this frame
    Stationary,  ///< held without moving
    Ended,       ///< lifted this frame; gone next frame
    Canceled,    ///< taken away by the system this frame; gone next frame
};

struct Touch {
    int id = 0;           ///< finger id, stable while the finger is down [>= 0]
    Vec2 position{0.0f};  ///< screen pixels, origin top-left
    Vec2 delta{0.0f};     ///< movement this frame, screen pixels
    TouchPhase phase = TouchPhase::Began;
};

struct MouseState {
    Vec2 position{0.0f};        ///< screen pixels, origin top-left
    Vec2 delta{0.0f};           ///< movement this frame
    std::uint8_t held = 0;      ///< bit per MouseButton
    std::uint8_t pressed = 0;   ///< went down this frame
    std::uint8_t released = 0;  ///< went up this frame
};

// A touch or the mouse (its left button), read the same way. This is what the interface and the
// game view route; the camera reads touches and the mouse directly.
struct Pointer {
    static constexpr int kMouseId = -1;

    int id = kMouseId;      ///< a touch's finger id, or kMouseId
    Vec2 position{0.0f};    ///< screen pixels, origin top-left
    Vec2 delta{0.0f};       ///< movement this frame
    bool down = false;      ///< held at the end of this frame
    bool pressed = false;   ///< went down this frame
    bool released = false;  ///< went up (or was canceled) this frame
    bool canceled = false;  ///< taken away by the system: a release that must not count as a click
    bool touch = false;
};

// Touches, mouse, wheel, keys and screen size of the current frame, built from a backend's events
// at the start of the frame. A press and a release of the same finger, button or key never fall in
// one frame: the second change and everything after it wait for the next frame, so even the
// quickest tap is seen down for a frame. The mouse is no touch: a desktop has a mouse pointer, a
// phone touch pointers, and the unified pointer list holds whichever exist.
class Input {
public:
    static constexpr float kDefaultScreenWidth = 1080.0f;  ///< a portrait phone, until told
    static constexpr float kDefaultScreenHeight = 1920.0f;

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    template <std::derived_from<InputBackend> T>
    T& SetBackend(std::unique_ptr<T> backend) {
        T& installed = *backend;
        backend_ = std::move(backend);
        return installed;
    }
    InputBackend* backend() const { return backend_.get(); }

    // Called by the engine once per frame, before the event system.
    void BeginFrame();

    const std::vector<Touch>& touches() const { return touches_; }
    std::size_t touchCount() const { return touches_.size(); }
    const Touch* FindTouch(int id) const;
    bool touchSupported() const { return backend_ && backend_->touchSupported(); }

    // The mouse exists from its first event on; a phone never has one.
    bool mousePresent() const { return mousePresent_; }
    const MouseState& mouse() const { return mouse_; }
    Vec2 mousePosition() const { return mouse_.position; }
    bool ButtonHeld(MouseButton button) const { return (mouse_.held & Bit(button)) != 0; }
    bool ButtonPressed(MouseButton button) const { return (mouse_.pressed & Bit(button)) != 0; }
    bool ButtonReleased(MouseButton button) const { return (mouse_.released & Bit(button)) != 0; }
    Vec2 wheelDelta() const { return wheel_; }  ///< this frame's scrolling, in wheel steps

    bool KeyHeld(Key key) const { return Contains(keysHeld_, key); }
    bool KeyPressed(Key key) const { return Contains(keysPressed_, key); }
    bool KeyReleased(Key key) const { return Contains(keysReleased_, key); }

    // The drawable in pixels: what the interface lays out on and what taps are measured in. A
    // window backend reports it before the first frame, so the default only serves a backend that
    // never tells (a test without one).
    Vec2 screenSize() const { return screenSize_; }
    // Pixels per window point: 2 on a typical high-DPI screen, 1 on a plain one.
    float pixelDensity() const { return pixelDensity_; }

    // Touches in the order they went down, then the mouse if there is one.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* FindPointer(int id) const;
    // The oldest touch, else the mouse; null when there is neither.
    const Pointer* primaryPointer() const { return pointers_.empty() ? nullptr : &pointers_.front(); }

private:
    static std::uint8_t Bit(MouseButton button) {
        return static_cast<std::uint8_t>(1u << static_cast<int>(button));
    }
    static bool Contains(const std::vector<Key>& keys, Key key);

    void ResetFrameState();
    // Applies the oldest pending events up to the first one that would change something a
    // second time this frame.
    void ApplyPending();
    bool Apply(const InputEvent& event, std::vector<std::int64_t>& changed);
    void ApplyTouch(const InputEvent& event);
    void ApplyMouse(const InputEvent& event);
    void ApplyKey(const InputEvent& event);
    void BuildPointers();

    std::unique_ptr<InputBackend> backend_;
    std::vector<InputEvent> pending_;
    std::vector<Touch> touches_;
    MouseState mouse_;
    bool mousePresent_ = false;
    Vec2 wheel_{0.0f};
    std::vector<Key> keysHeld_;
    std::vector<Key> keysPressed_;
    std::vector<Key> keysReleased_;
    Vec2 screenSize_{kDefaultScreenWidth, kDefaultScreenHeight};
    float pixelDensity_ = 1.0f;
    std::vector<Pointer> pointers_;
};

}  // namespace engine
