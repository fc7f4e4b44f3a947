/*
 * Turns SDL's input events into InputEvents and queues them in pending_ until Poll hands them
 * over. Positions are brought to drawable pixels on the way in, so SetScreen has to run before
 * Feed for them to be right. SDL's finger ids are replaced by small slot numbers: FingerDown
 * assigns one, FingerId looks it up for moves and lifts, and FingerUp frees it.
 */
#include "engine/platform/sdl/SdlInputBackend.h"

#include <algorithm>

#include <SDL.h>

namespace engine {
namespace {

constexpr std::int64_t kFree = -1;  ///< SDL never hands out negative finger ids

}  // namespace

void SdlInputBackend::SetScreen(Vec2 windowPoints, Vec2 drawablePixels) {
    drawable_ = drawablePixels;
    // Pixels per window point on each axis: 1280 pixels over 640 points gives 2. An axis of zero
    // size falls back to 1 to avoid dividing by zero.
    pointScale_ = Vec2(windowPoints.x > 0 ? drawablePixels.x / windowPoints.x : 1.0f,
                       windowPoints.y > 0 ? drawablePixels.y / windowPoints.y : 1.0f);
    const InputEvent screen = InputEvent::Resized(drawablePixels, std::max(pointScale_.x, pointScale_.y));
    // Several window events can report one change, so a screen equal to the last reported one is
    // not queued again.
    if (reported_ && reported_->position == screen.position && reported_->density == screen.density)
        return;
    reported_ = screen;
    pending_.push_back(screen);
}

int SdlInputBackend::FingerDown(std::int64_t finger) {
    // The lowest free slot is reused, which keeps ids small: with fingers 0 and 1 down, lifting 0
    // lets the next touch become 0 while the other stays 1.
    const auto free = std::find(fingers_.begin(), fingers_.end(), kFree);
    if (free != fingers_.end()) {
        *free = finger;
        return static_cast<int>(free - fingers_.begin());
    }
    fingers_.push_back(finger);
    return static_cast<int>(fingers_.size() - 1);
}

int SdlInputBackend::FingerId(std::int64_t finger) const {
    const auto found = std::find(fingers_.begin(), fingers_.end(), finger);
    return found == fingers_.end() ? -1 : static_cast<int>(found - fingers_.begin());
}

void SdlInputBackend::FingerUp(int id) {
    // The slot is marked free, not erased, since erasing would shift the ids of fingers still
    // down. The id must be a valid slot; Feed rejects -1 beforehand.
    fingers_[static_cast<std::size_t>(id)] = kFree;
}

// True means the event is of an input type handled here, even when it was dropped and nothing was
// queued.
bool SdlInputBackend::Feed(const SDL_Event& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so 0.5 across a drawable 1280
            // wide is pixel 640.
            const Vec2 at(event.tfinger.x * drawable_.x, event.tfinger.y * drawable_.y);
            const std::int64_t finger = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) {
                pending_.push_back(InputEvent::Touch(Type::TouchDown, FingerDown(finger), at));
                return true;
            }
            const int id = FingerId(finger);
            if (id < 0)
                return true;  // went down before we were listening
            pending_.push_back(
                InputEvent::Touch(event.type == SDL_FINGERUP ? Type::TouchUp : Type::TouchMove, id, at));
            // Freed only after the lift was queued under its id.
            if (event.type == SDL_FINGERUP)
                FingerUp(id);
            return true;
        }
        case SDL_MOUSEMOTION:
            // SDL repeats every touch as a mouse event; the touch already came through.
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return true;
            // Mouse positions come in window points, unlike touches: at a scale of 2, point 100
            // becomes pixel 200.
            pending_.push_back(
                InputEvent::Mouse(Type::MouseMove, Vec2(event.motion.x, event.motion.y) * pointScale_));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID)
                return true;
            // SDL numbers left, middle and right 1 to 3; extra side buttons are dropped, so the
            // cast below sees only those three values.
            if (event.button.button < SDL_BUTTON_LEFT || event.button.button > SDL_BUTTON_RIGHT)
                return true;
            pending_.push_back(
                InputEvent::Mouse(event.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp,
                                  Vec2(event.button.x, event.button.y) * pointScale_,
                                  static_cast<MouseButton>(event.button.button)));
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID)
                return true;
            // With flipped (natural) scrolling SDL reports reversed amounts; negating them gives
            // one direction for both settings.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            pending_.push_back(InputEvent::Scroll(Vec2(event.wheel.preciseX, event.wheel.preciseY) * flip));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat)
                return true;
            // The cast relies on Key using SDL's keycodes as its values.
            pending_.push_back(InputEvent::KeyEvent(event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp,
                                                    static_cast<Key>(event.key.keysym.sym)));
            return true;
        default:
            return false;
    }
}

void SdlInputBackend::Poll(std::vector<InputEvent>& events) {
    // Appended after whatever the caller already holds, in arrival order; the clear makes sure an
    // event is delivered once.
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

bool SdlInputBackend::touchSupported() const {
    return SDL_GetNumTouchDevices() > 0;
}

}  // namespace engine
