#pragma once

namespace engine {

// A vibration motor: a phone's, or a game controller's on the desktop.
class Rumble {
public:
    virtual ~Rumble() = default;
    // strength [0, 1], for `milliseconds`.
    virtual void Pulse(float strength, int milliseconds) = 0;
};

}  // namespace engine
