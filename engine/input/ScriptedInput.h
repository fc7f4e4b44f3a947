#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace engine {

// Input written by a test or the autoplay player. Calls queue events for the next frame; NextFrame
// starts the events of the frame after it, so a whole gesture can be written ahead:
//   script.Press({10, 10}); script.NextFrame(); script.MoveTo({40, 10}); script.NextFrame();
//   script.Release();
// A press and a release queued for the same frame still land on two frames (see Input).
class ScriptedInput : public InputBackend {
public:
    ScriptedInput() = default;
    explicit ScriptedInput(Vec2 screenSize) { Resize(screenSize); }

    // --- mouse ------------------------------------------------------------------------------
    void Press(Vec2 position, MouseButton button = MouseButton::Left);
    void MoveTo(Vec2 position);
    void Release(MouseButton button = MouseButton::Left);  ///< where the mouse is
    void Scroll(Vec2 wheel);

    // --- touches ----------------------------------------------------------------------------
    void TouchDown(int id, Vec2 position);
    void TouchMove(int id, Vec2 position);
    void TouchUp(int id);  ///< where the finger is
    void TouchCancel(int id);

    // --- keys and screen --------------------------------------------------------------------
    void KeyDown(Key key);
    void KeyUp(Key key);
    void Resize(Vec2 size, float density = 1.0f);
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }

    // Events queued from here on belong to the frame after the ones queued so far.
    void NextFrame() { frames_.emplace_back(); }
    bool idle() const { return frames_.empty(); }

    void Poll(std::vector<InputEvent>& events) override;
    bool touchSupported() const override { return touchSupported_; }

private:
    void Queue(const InputEvent& event);

    std::deque<std::vector<InputEvent>> frames_;
    Vec2 mousePosition_{0.0f};
    std::map<int, Vec2> fingers_;  ///< last scripted position of each finger
    bool touchSupported_ = false;
};

}  // namespace engine
