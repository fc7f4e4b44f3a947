#pragma once

namespace game {

// The player's switches for sound and vibration, as the save document holds them; both read as on
// before a save exists. Read at every use, so that a change is obeyed at once.
bool SoundsOn();
bool VibrationsOn();

}  // namespace game
