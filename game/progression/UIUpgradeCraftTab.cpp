/*
 * Shows how many upgrades can be bought now as a badge. UpdateVisual recounts through the current
 * world's upgrade manager and hands the result to ShowRedDot; UpgradeButton asks for this after
 * purchases and money changes.
 */
#include "game/progression/UIUpgradeCraftTab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/progression/UpgradeManager.h"

namespace game {

void UIUpgradeCraftTab::OnCreate() {
    ClaimInstance();
    WorldBehaviour::OnCreate();
}

void UIUpgradeCraftTab::OnDestroy() {
    WorldBehaviour::OnDestroy();
    ReleaseInstance();
}

void UIUpgradeCraftTab::WorldBegin(World&) {
    ShowRedDot(0);
    UpdateVisual();
}

void UIUpgradeCraftTab::UpdateVisual() {
    // Any link from world to manager may be null; the count is then 0, which hides the dot.
    const World* world = World::Current;
    const HeartholdWorldInstance* registry = world ? world->heartholdWorldInstance() : nullptr;
    const UpgradeManager* upgrades = registry ? registry->upgradeManager() : nullptr;
    ShowRedDot(upgrades ? upgrades->CheckUpgradesBuyable() : 0);
}

void UIUpgradeCraftTab::ShowRedDot(int count) {
    shownCount_ = count > 0 ? count : 0;
    if (engine::GameObject* dot = redDot.get())
        dot->SetActive(count > 0);
    if (engine::Text* text = redDotCount.get(); text && count > 0)
        text->SetText(std::to_string(count));
}

}  // namespace game
