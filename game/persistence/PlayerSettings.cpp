/*
 * Reads and changes the flags inside the live save document and holds no copy of them. Both
 * setters share one path, which changes the flag, stores the document and then raises the event.
 */
#include "game/persistence/PlayerSettings.h"

#include "game/persistence/SaveManager.h"

namespace game {

void PlayerSettings::OnCreate() {
    ClaimInstance();
}

void PlayerSettings::OnDestroy() {
    ReleaseInstance();
}

Settings PlayerSettings::Current() {
    const SaveContainer* container = SaveManager::saveContainer();
    return container ? container->settings : Settings{};
}

void PlayerSettings::SetSoundsOn(bool on) {
    Write(&Settings::isSoundsOn, on);
}

void PlayerSettings::SetVibrationsOn(bool on) {
    Write(&Settings::isVibrationsOn, on);
}

void PlayerSettings::Write(bool Settings::*field, bool on) {
    SaveContainer* container = SaveManager::saveContainer();
    // Without a document the choice is dropped, and repeating the current value costs no write.
    if (!container || container->settings.*field == on)
        return;
    container->settings.*field = on;
    // A player's choice is stored at once, as an action is.
    SaveManager::SaveWithCopy();
    Changed.Invoke(container->settings);
}

}  // namespace game
