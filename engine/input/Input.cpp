/*
 * Turns queued input events into a per-frame picture of touches, mouse, keys and pointers.
 * BeginFrame drives it in a fixed order: clear what lasted one frame, poll the backend, apply
 * events, then derive the pointers from the result. A touch, button or key goes down or up at most
 * once per frame; a second change and everything queued behind it stay in pending_ for the next
 * one, so a quick tap still shows both its press and its release.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {

// What an event changes the state of, so that a second change in one frame can wait.
enum class Subject : std::int64_t { kTouch = 0, kButton = 1, kKey = 2 };

// Packs the kind into the high 32 bits and the id into the low 32, so touch 1 and key 1 stay
// distinct. Going through uint32 keeps a negative id from spilling into the kind: touch -1 becomes
// 4294967295, which also differs from the -1 Apply uses for "no subject".
std::int64_t SubjectOf(Subject kind, std::int64_t id) {
    return (static_cast<std::int64_t>(kind) << 32) | static_cast<std::uint32_t>(id);
}

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

void Input::BeginFrame() {
    ResetFrameState();
    // Without a backend, events already in pending_ are still applied.
    if (backend_)
        backend_->Poll(pending_);
    ApplyPending();
    BuildPointers();
}

const Touch* Input::FindTouch(int id) const {
    for (const Touch& touch : touches_) {
        if (touch.id == id)
            return &touch;
    }
    return nullptr;
}

// The result points into pointers_, which BeginFrame rebuilds, so it must not be kept across
// frames.
const Pointer* Input::FindPointer(int id) const {
    for (const Pointer& pointer : pointers_) {
        if (pointer.id == id)
            return &pointer;
    }
    return nullptr;
}

bool Input::Contains(const std::vector<Key>& keys, Key key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Input::ResetFrameState() {
    // Ended and canceled touches stay readable for the frame in which they finish and go here.
    // This has to come before new events are applied, or a new TouchDown with the same id would be
    // taken for the old touch.
    std::erase_if(touches_, [](const Touch& touch) { return IsOver(touch.phase); });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = Vec2(0.0f);
    }
    mouse_.delta = Vec2(0.0f);
    mouse_.pressed = 0;
    mouse_.released = 0;
    wheel_ = Vec2(0.0f);
    keysPressed_.clear();
    keysReleased_.clear();
}

void Input::ApplyPending() {
    // Starts empty each frame, so the first waiting event is always accepted and the queue keeps
    // moving.
    std::vector<std::int64_t> changed;
    std::size_t applied = 0;
    // Stops at the first refused event instead of skipping it, which keeps events in order. With
    // down, up, down of one button queued, each lands in a frame of its own.
    while (applied < pending_.size() && Apply(pending_[applied], changed))
        ++applied;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));
}

// Returns false, with nothing changed, when the event has to wait for the next frame.
bool Input::Apply(const InputEvent& event, std::vector<std::int64_t>& changed) {
    using Type = InputEvent::Type;
    std::int64_t subject = -1;
    switch (event.type) {
        case Type::TouchDown:
        case Type::TouchUp:
        case Type::TouchCancel:
            subject = SubjectOf(Subject::kTouch, event.touchId);
            break;
        case Type::MouseDown:
        case Type::MouseUp:
            subject = SubjectOf(Subject::kButton, static_cast<std::int64_t>(event.button));
            break;
        case Type::KeyDown:
        case Type::KeyUp:
            subject = SubjectOf(Subject::kKey, static_cast<std::int64_t>(event.key));
            break;
        // Moves, wheel and resize have no subject, so any number of them fit in one frame.
        default:
            break;
    }
    if (subject >= 0) {
        if (std::find(changed.begin(), changed.end(), subject) != changed.end())
            return false;
        changed.push_back(subject);
    }

    switch (event.type) {
        case Type::TouchDown:
        case Type::TouchMove:
        case Type::TouchUp:
        case Type::TouchCancel:
            ApplyTouch(event);
            break;
        case Type::MouseMove:
        case Type::MouseDown:
        case Type::MouseUp:
            ApplyMouse(event);
            break;
        case Type::Wheel:
            wheel_ += event.wheel;
            break;
        case Type::KeyDown:
        case Type::KeyUp:
            ApplyKey(event);
            break;
        case Type::Resize:
            // For a resize, position carries the new screen size.
            screenSize_ = event.position;
            pixelDensity_ = event.density;
            break;
    }
    return true;
}

void Input::ApplyTouch(const InputEvent& event) {
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& touch) { return touch.id == event.touchId; });
    if (event.type == InputEvent::Type::TouchDown) {
        // A finger that went down again without a lift in between is still the same touch.
        if (found == touches_.end()) {
            touches_.push_back({.id = event.touchId, .position = event.position, .phase = TouchPhase::Began});
        }
        return;
    }
    // Moves and lifts of an unknown touch are dropped, as is whatever follows its end in the same
    // frame.
    if (found == touches_.end() || IsOver(found->phase))
        return;
    Touch& touch = *found;
    if (event.type == InputEvent::Type::TouchCancel) {
        touch.phase = TouchPhase::Canceled;
        return;
    }
    // Sums the steps of the frame, the lift's own included.
    touch.delta += event.position - touch.position;
    touch.position = event.position;
    if (event.type == InputEvent::Type::TouchUp) {
        // Only a stationary touch becomes Moved. One that went down at (10, 10) and slid to (14,
        // 10) in the same frame stays Began, with delta (4, 0), so its start is not lost.
        touch.phase = TouchPhase::Ended;
    } else if (touch.phase == TouchPhase::Stationary && touch.delta != Vec2(0.0f)) {
        touch.phase = TouchPhase::Moved;
    }
}

void Input::ApplyMouse(const InputEvent& event) {
    // From the first mouse event on, BuildPointers lists a mouse pointer, even with no button
    // down.
    mousePresent_ = true;
    mouse_.delta += event.position - mouse_.position;
    mouse_.position = event.position;
    const std::uint8_t bit = Bit(event.button);
    // Checking held first means a repeated down is not a new press, and an up without a down is
    // not a release.
    if (event.type == InputEvent::Type::MouseDown && !(mouse_.held & bit)) {
        mouse_.held |= bit;
        mouse_.pressed |= bit;
    } else if (event.type == InputEvent::Type::MouseUp && (mouse_.held & bit)) {
        mouse_.held &= static_cast<std::uint8_t>(~bit);
        mouse_.released |= bit;
    }
}

void Input::ApplyKey(const InputEvent& event) {
    if (event.type == InputEvent::Type::KeyDown) {
        if (KeyHeld(event.key))
            return;  // auto-repeat
        keysHeld_.push_back(event.key);
        keysPressed_.push_back(event.key);
    } else if (KeyHeld(event.key)) {
        std::erase(keysHeld_, event.key);
        keysReleased_.push_back(event.key);
    }
}

// Touches come first, then the mouse, for which only the left button counts as contact. In the
// frame of a lift, down is already false while released is true; a canceled touch sets both
// released and canceled, so readers that act on a release must check for it.
void Input::BuildPointers() {
    pointers_.clear();
    for (const Touch& touch : touches_) {
        pointers_.push_back({.id = touch.id,
                             .position = touch.position,
                             .delta = touch.delta,
                             .down = !IsOver(touch.phase),
                             .pressed = touch.phase == TouchPhase::Began,
                             .released = IsOver(touch.phase),
                             .canceled = touch.phase == TouchPhase::Canceled,
                             .touch = true});
    }
    if (mousePresent_) {
        pointers_.push_back({.id = Pointer::kMouseId,
                             .position = mouse_.position,
                             .delta = mouse_.delta,
                             .down = ButtonHeld(MouseButton::Left),
                             .pressed = ButtonPressed(MouseButton::Left),
                             .released = ButtonReleased(MouseButton::Left),
                             .touch = false});
    }
}

}  // namespace engine
