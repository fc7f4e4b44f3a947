/*
 * Keeps the first UIManager created in Instance, with a handle to the UiTransitions on its object,
 * until that manager is destroyed.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Scene.h"
#include "game/ui/UiTransitions.h"

namespace game {

UIManager* UIManager::Instance = nullptr;

void UIManager::OnCreate() {
    if (Instance)
        return;
    Instance = this;
    if (UiTransitions* transitions = GetComponent<UiTransitions>())
        ui_ = engine::Handle<UiTransitions>(*transitions);
}

void UIManager::OnDestroy() {
    // A duplicate did not take the slot and must not clear it.
    if (Instance == this)
        Instance = nullptr;
}

engine::EventSystem* UIManager::CurrentEventSystem() const {
    return &scene().eventSystem();
}

}  // namespace game
