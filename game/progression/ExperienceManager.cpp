/*
 * Changes XP and level in the record passed to LoadData, requests a save after each change and
 * keeps the level bar in step. LoadData must come first, as the XP and level methods work directly
 * on the record it stores, and that record must outlive their use.
 */
#include "game/progression/ExperienceManager.h"

#include <algorithm>

#include "game/persistence/SaveManager.h"
#include "game/progression/UIUpgradeCraftTab.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIProgressBar.h"

namespace game {

int ExperienceManager::Threshold() const {
    if (levels.empty())
        return 0;
    // The list is not empty here, so the clamp has a valid range: with 5 levels, level 0 uses
    // entry 0 and level 9 uses entry 4.
    const int entry = std::clamp(CurrentLevel(), 1, CurrentMaxLevel()) - 1;
    return levels[static_cast<std::size_t>(entry)].xpTarget;
}

UIProgressBar* ExperienceManager::Bar() const {
    if (UIProgressBar* bar = levelBar.get())
        return bar;
    return UIManager::Instance ? UIManager::Instance->ProgressBar() : nullptr;
}

void ExperienceManager::CurrentXP(int value) {
    _experienceData->currentXP = value;
    SaveManager::Save(false);
}

void ExperienceManager::CurrentLevel(int value) {
    _experienceData->currentLevel = value;
    // Follows the record update so that listeners reading CurrentLevel see the new value. LoadData
    // also comes through here, so they hear the level on loading too.
    OnLevelUp.Invoke(value);
    SaveManager::Save(false);
}

void ExperienceManager::AddXp(int amount) {
    _experienceData->currentXP += amount;
    SaveManager::Save(false);
    if (UIProgressBar* bar = Bar())
        bar->SetCurrentCount(std::min(CurrentXP(), Threshold()));
    if (CurrentXP() >= Threshold()) {
        if (UIUpgradeCraftTab* badge = UIUpgradeCraftTab::Instance)
            badge->UpdateVisual();
    }
}

void ExperienceManager::DropXP(engine::Transform*, int amountXP) {
    // Set before the routine starts, because the routine polls it. With 40 XP held and a threshold
    // of 100, an amount of 60 raises it and 59 does not.
    isWaitingLevelUpClose = WillLevelUp(amountXP);
    StartRoutine(LevelUpWaitSequence());
}

engine::Routine ExperienceManager::LevelUpWaitSequence() {
    while (isWaitingLevelUpClose)
        co_await engine::Wait(kWaitPollSeconds);
    OnLevelUpCompleted.Invoke();
}

void ExperienceManager::LoadData(ExperienceData& data) {
    _experienceData = &data;
    CurrentLevel(data.currentLevel);
    if (UIProgressBar* bar = Bar()) {
        bar->SetMaxCount(std::max(1, Threshold()));
        bar->SetCurrentCount(CurrentXP());
        bar->SetLevel(CurrentLevel());
    }
}

}  // namespace game
