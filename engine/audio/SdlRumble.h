#pragma once

#include <memory>

#include "engine/audio/Rumble.h"

struct _SDL_Haptic;

namespace engine {

// The first vibration device SDL finds (phones, game controllers). Most desktops have none.
class SdlRumble : public Rumble {
public:
    // Null when there is no device that can rumble.
    static std::unique_ptr<SdlRumble> Open();
    ~SdlRumble() override;
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    void Pulse(float strength, int milliseconds) override;

private:
    explicit SdlRumble(_SDL_Haptic* haptic) : haptic_(haptic) {}

    _SDL_Haptic* haptic_;
};

}  // namespace engine
