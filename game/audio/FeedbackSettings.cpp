/*
 * Both functions fetch the save container afresh and test the pointer before reading its flag,
 * keeping nothing between calls.
 */
#include "game/audio/FeedbackSettings.h"

#include "game/persistence/SaveManager.h"

namespace game {

bool SoundsOn() {
    const SaveContainer* save = SaveManager::saveContainer();
    return !save || save->settings.isSoundsOn;
}

bool VibrationsOn() {
    const SaveContainer* save = SaveManager::saveContainer();
    return !save || save->settings.isVibrationsOn;
}

}  // namespace game
