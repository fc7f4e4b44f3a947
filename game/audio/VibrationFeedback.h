#pragma once

#include <memory>

#include "engine/audio/Rumble.h"
#include "engine/core/Component.h"
#include "game/economy/HapticsPort.h"

namespace game {

// The device's vibration, felt only while the player's vibration setting is on. Offers itself to
// the coin pool, whose landing coins pulse it.
class VibrationFeedback : public engine::Component, public HapticsPort {
public:
    static constexpr float kLightStrength = 0.3f;
    static constexpr int kLightMilliseconds = 30;

    // Without a motor, pulses are simply not felt.
    explicit VibrationFeedback(std::unique_ptr<engine::Rumble> rumble) : rumble_(std::move(rumble)) {}

    void Tick() override;
    void OnDestroy() override;
    void LightPulse() override;

private:
    std::unique_ptr<engine::Rumble> rumble_;
};

}  // namespace game
