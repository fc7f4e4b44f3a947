/*
 * Fills the level-up panel with a title and one row per unlocked building, opens it, and reports
 * the player's claim. Show prepares the rows before opening the panel; OnClick_Claim closes it and
 * raises OnClaim, leaving the level change to listeners.
 */
#include "game/progression/UILevelUpPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/buildings/BuildingDataSO.h"
#include "game/ui/UIBehaviourBase.h"

namespace game {

UILevelUpPopup* UILevelUpPopup::Instance = nullptr;

void UILevelUpItem::Refresh(const std::string& sprite, const std::string& text) {
    if (engine::Image* image = icon.get())
        image->sprite = sprite;
    if (engine::Text* label = nameText.get())
        label->SetText(text);
}

void UILevelUpPopup::OnCreate() {
    if (!Instance)
        Instance = this;
}

void UILevelUpPopup::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void UILevelUpPopup::Show(int currentLevel,
                          const std::vector<ExperienceManager::ExperienceUnlockData>& unlocks) {
    std::size_t i = 0;
    // Stops at the shorter list, so unlocks beyond the available rows are not shown.
    for (; i < unlocks.size() && i < items.size(); ++i) {
        UILevelUpItem* row = items[i].get();
        const BuildingDataSO* building = unlocks[i].BuildingDataSo;
        if (!row || !building)
            continue;
        row->gameObject().SetActive(true);
        row->Refresh(building->buildingIcon,
                     building->publicNameTitle + " LEVEL " + std::to_string(unlocks[i].Level));
    }
    // Continues from the same index to hide rows left from an earlier level: with 2 unlocks and 5
    // rows, rows 2 to 4 are switched off.
    for (; i < items.size(); ++i) {
        if (UILevelUpItem* row = items[i].get())
            row->gameObject().SetActive(false);
    }
    if (engine::Text* title = levelText.get())
        title->SetText("LEVEL " + std::to_string(currentLevel));
    if (UIBehaviourBase* panel = myUIBehaviourBase.get())
        panel->Open();
}

void UILevelUpPopup::Hide() {
    if (UIBehaviourBase* panel = myUIBehaviourBase.get())
        panel->Close();
}

bool UILevelUpPopup::IsShown() const {
    const UIBehaviourBase* panel = myUIBehaviourBase.get();
    return panel && panel->IsOpen();
}

void UILevelUpPopup::OnClick_Claim() {
    // A click while the panel is not open must not claim anything.
    if (!IsShown())
        return;
    // Closing comes before the event, so a listener that calls Show for a further level is not
    // closed again by this claim.
    Hide();
    OnClaim.Invoke();
}

}  // namespace game
