#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

// Turns SDL2 events into ours. The window's event loop hands every event to Feed; Poll gives
// the input ones to Input at the start of the next frame. Positions come out in drawable pixels,
// the camera's and the interface's unit, whatever the screen's DPI.
class SdlInputBackend : public InputBackend {
public:
    // Mouse positions arrive in window points, touches as 0..1 of the window; both are scaled to
    // the drawable. Call when the window is made and on every change of its size, density or
    // orientation: a drawable or density other than the last one reported becomes a Resize event,
    // so Input learns the real screen on the first frame.
    void SetScreen(Vec2 windowPoints, Vec2 drawablePixels);
    // Keeps the event if it is input and says whether it was.
    bool Feed(const SDL_Event& event);

    void Poll(std::vector<InputEvent>& events) override;
    bool touchSupported() const override;

private:
    int FingerDown(std::int64_t finger);
    int FingerId(std::int64_t finger) const;  ///< -1 for a finger we never saw go down
    void FingerUp(int id);

    std::vector<InputEvent> pending_;
    std::vector<std::int64_t> fingers_;  ///< index: our id; value: SDL's finger, or kFree
    Vec2 pointScale_{1.0f};
    Vec2 drawable_{1.0f};
    std::optional<InputEvent> reported_;  ///< the last Resize handed out; none before the first
};

}  // namespace engine
