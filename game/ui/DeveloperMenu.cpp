/*
 * Shows and hides a panel by key or by call, and runs registered actions by name. Whether the menu
 * is open is read from the panel itself, so no separate flag can drift from it.
 */
#include "game/ui/DeveloperMenu.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace game {

DeveloperMenu* DeveloperMenu::Instance = nullptr;

void DeveloperMenu::OnCreate() {
    // The first menu created keeps the shared pointer; OnDestroy clears it only for that one.
    if (!Instance)
        Instance = this;
    Close();
}

void DeveloperMenu::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void DeveloperMenu::Tick() {
    if (scene().input().KeyPressed(openKey))
        Toggle();
}

void DeveloperMenu::Open() {
    if (engine::GameObject* shown = panel.get())
        shown->SetActive(true);
}

void DeveloperMenu::Close() {
    if (engine::GameObject* shown = panel.get())
        shown->SetActive(false);
}

void DeveloperMenu::Toggle() {
    if (IsOpen())
        Close();
    else
        Open();
}

bool DeveloperMenu::IsOpen() const {
    const engine::GameObject* shown = panel.get();
    return shown && shown->activeSelf();
}

bool DeveloperMenu::Run(std::string_view action) {
    // The menu closes whether or not the action ran; the caller learns which from the result.
    const bool ran = actions_.Run(action);
    Close();
    return ran;
}

}  // namespace game
