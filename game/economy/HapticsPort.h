#pragma once

namespace game {

// The device's vibration motor. The front end provides it where the device has one (and honours
// the player's vibration setting); without it the pulse is simply not felt.
class HapticsPort {
public:
    virtual ~HapticsPort() = default;
    virtual void LightPulse() = 0;
};

}  // namespace game
