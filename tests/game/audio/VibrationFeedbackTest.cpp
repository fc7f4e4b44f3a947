/*
 * Checks that a light pulse reaches the motor only while the player's vibration setting is on, and
 * that a change of the setting takes effect on the very next pulse.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/audio/VibrationFeedback.h"
#include "game/economy/HapticsPort.h"
#include "game/persistence/PlayerSettings.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

class CountingRumble : public engine::Rumble {
public:
    // The count lives in the caller's int because the rumble itself is given away to the component
    // and cannot be asked afterwards.
    explicit CountingRumble(int& pulses) : pulses_(&pulses) {}
    void Pulse(float strength, int milliseconds) override {
        EXPECT_GT(strength, 0.0f);
        EXPECT_GT(milliseconds, 0);
        ++*pulses_;
    }

private:
    int* pulses_;
};

TEST(VibrationFeedback, PulsesOnlyWhileTheVibrationSettingIsOn) {
    testing_support::GameHarness game;
    int pulses = 0;
    HapticsPort& haptics = game.scene().CreateGameObject("Motor").AddComponent<VibrationFeedback>(
        std::make_unique<CountingRumble>(pulses));
    haptics.LightPulse();
    EXPECT_EQ(pulses, 1);
    PlayerSettings::Instance->SetVibrationsOn(false);
    haptics.LightPulse();
    EXPECT_EQ(pulses, 1);
    PlayerSettings::Instance->SetVibrationsOn(true);
    haptics.LightPulse();
    EXPECT_EQ(pulses, 2);
}

}  // namespace
}  // namespace game
