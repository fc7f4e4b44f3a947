#include "game/audio/VibrationFeedback.h"

#include "game/economy/CoinsPool.h"
#include "game/persistence/PlayerSettings.h"

namespace game {

void VibrationFeedback::Tick() {
    // The pool may come and go with the interface; whichever one stands gets a motor.
    if (CoinsPool* pool = CoinsPool::Instance; pool && !pool->haptics)
        pool->haptics = this;
}

void VibrationFeedback::OnDestroy() {
    if (CoinsPool* pool = CoinsPool::Instance; pool && pool->haptics == this)
        pool->haptics = nullptr;
}

void VibrationFeedback::LightPulse() {
    if (rumble_ && PlayerSettings::VibrationsOn())
        rumble_->Pulse(kLightStrength, kLightMilliseconds);
}

}  // namespace game
