#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Transform;
}

namespace game {

class BuildingDataSO;
class UIProgressBar;

// The player's experience points and level in one world, mirrored on the HUD's level bar. A
// level-up waits for the player's claim: DropXP raises the waiting flag and a sequence polls it
// before announcing that the level-up was closed. Nothing here raises the level by itself; its
// owner does that through CurrentLevel once the claim is made.
class ExperienceManager : public engine::Component {
public:
    struct ExperienceLevel {
        int xpTarget = 0;  ///< experience at which the level is complete [> 0]
    };

    // Owned by whoever hands it over; kept by reference.
    struct ExperienceData {
        int worldIndex = 0;
        int currentXP = 0;     ///< [>= 0]
        int currentLevel = 1;  ///< [1, levels.size()]
    };

    // One building level that a new level makes available, as the level-up popup lists it.
    struct ExperienceUnlockData {
        const BuildingDataSO* BuildingDataSo = nullptr;
        int Level = 0;
    };

    static constexpr double kWaitPollSeconds = 0.1;

    int CurrentXP() const { return _experienceData->currentXP; }
    void CurrentXP(int value);
    int CurrentLevel() const { return _experienceData->currentLevel; }
    void CurrentLevel(int value);
    bool IsMaxLevel() const { return CurrentLevel() >= CurrentMaxLevel(); }
    int CurrentMaxLevel() const { return static_cast<int>(levels.size()); }
    // The threshold of the current level less the experience held; negative once passed.
    int XpLeftBeforeLevelUp() const { return Threshold() - CurrentXP(); }
    bool WillLevelUp(int amountXP) const { return amountXP + CurrentXP() >= Threshold(); }
    void AddXp(int amount);
    // Marks a level-up as waiting when `amountXP` would reach the threshold, then starts the wait
    // sequence. The amount itself is not added.
    void DropXP(engine::Transform* origin, int amountXP);
    bool IsLevelEnough(int level) const { return CurrentLevel() >= level; }
    void ClaimButtonClick() { isWaitingLevelUpClose = false; }
    bool IsWaitingLevelUpClose() const { return isWaitingLevelUpClose; }
    void LoadData(ExperienceData& data);
    bool HasData() const { return _experienceData != nullptr; }
    // The experience at which the current level is complete.
    int Threshold() const;

    std::vector<ExperienceLevel> levels;  ///< entry n - 1 belongs to level n
    engine::Handle<UIProgressBar> levelBar;

    engine::Event<int> OnLevelUp;  ///< the new level
    engine::Event<> OnLevelUpCompleted;

private:
    engine::Routine LevelUpWaitSequence();
    UIProgressBar* Bar() const;

    ExperienceData* _experienceData = nullptr;
    bool isWaitingLevelUpClose = false;
};

}  // namespace game
