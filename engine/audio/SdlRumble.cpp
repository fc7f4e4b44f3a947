/*
 * Holds one open haptic device from a successful Open to destruction, with SDL's haptic subsystem
 * kept up for the same span.
 */
#include "engine/audio/SdlRumble.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

std::unique_ptr<SdlRumble> SdlRumble::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
        return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic)
            continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            return std::unique_ptr<SdlRumble>(new SdlRumble(haptic));
        SDL_HapticClose(haptic);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlRumble::~SdlRumble() {
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlRumble::Pulse(float strength, int milliseconds) {
    // The clamp to 0 comes before the unsigned cast, which would turn -1 ms into 4294967295.
    // Strength outside [0, 1] is pulled to the nearer end.
    SDL_HapticRumblePlay(haptic_, std::clamp(strength, 0.0f, 1.0f),
                         static_cast<Uint32>(std::max(milliseconds, 0)));
}

}  // namespace engine
