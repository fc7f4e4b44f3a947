#include "game/persistence/PlayerSettings.h"

#include "game/persistence/SaveManager.h"

namespace game {

PlayerSettings* PlayerSettings::Instance = nullptr;

void PlayerSettings::OnCreate() {
    if (!Instance)
        Instance = this;
}

void PlayerSettings::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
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
    if (!container || container->settings.*field == on)
        return;
    container->settings.*field = on;
    SaveManager::Save(true);
    Changed.Invoke(container->settings);
}

}  // namespace game
