/*
 * Turns scripted calls into InputEvents, kept in a queue of batches with one batch per Poll. Queue
 * adds to the newest batch while Poll hands out the oldest, so a gesture written ahead plays back
 * frame by frame. Mouse and finger positions are remembered when a call is made, not when its
 * event is delivered, so a release lands where the script last moved to.
 */
#include "engine/input/ScriptedInput.h"

namespace engine {

using Type = InputEvent::Type;

void ScriptedInput::Press(Vec2 position, MouseButton button) {
    mousePosition_ = position;
    Queue(InputEvent::Mouse(Type::MouseDown, position, button));
}

void ScriptedInput::MoveTo(Vec2 position) {
    mousePosition_ = position;
    Queue(InputEvent::Mouse(Type::MouseMove, position));
}

void ScriptedInput::Release(MouseButton button) {
    Queue(InputEvent::Mouse(Type::MouseUp, mousePosition_, button));
}

void ScriptedInput::Scroll(Vec2 wheel) {
    Queue(InputEvent::Scroll(wheel));
}

void ScriptedInput::TouchDown(int id, Vec2 position) {
    fingers_[id] = position;
    Queue(InputEvent::Touch(Type::TouchDown, id, position));
}

void ScriptedInput::TouchMove(int id, Vec2 position) {
    fingers_[id] = position;
    Queue(InputEvent::Touch(Type::TouchMove, id, position));
}

void ScriptedInput::TouchUp(int id) {
    // operator[] adds a value-initialised position for an id that was not scripted before.
    Queue(InputEvent::Touch(Type::TouchUp, id, fingers_[id]));
}

void ScriptedInput::TouchCancel(int id) {
    Queue(InputEvent::Touch(Type::TouchCancel, id, fingers_[id]));
}

void ScriptedInput::KeyDown(Key key) {
    Queue(InputEvent::KeyEvent(Type::KeyDown, key));
}

void ScriptedInput::KeyUp(Key key) {
    Queue(InputEvent::KeyEvent(Type::KeyUp, key));
}

void ScriptedInput::Resize(Vec2 size, float density) {
    Queue(InputEvent::Resized(size, density));
}

void ScriptedInput::Poll(std::vector<InputEvent>& events) {
    if (frames_.empty())
        return;
    events.insert(events.end(), frames_.front().begin(), frames_.front().end());
    frames_.pop_front();
}

void ScriptedInput::Queue(const InputEvent& event) {
    // Poll may have drained the queue, and back() needs a batch to exist.
    if (frames_.empty())
        frames_.emplace_back();
    frames_.back().push_back(event);
}

}  // namespace engine
