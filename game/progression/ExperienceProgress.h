#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/GameTypes.h"
#include "game/core/WorldBehaviour.h"
#include "game/progression/ExperienceManager.h"

namespace game {

class BuildingManager;
class UILevelUpPopup;

// What a world's levels are worth: its thresholds, the experience a finished construction gives,
// and what each level unlocks (shown by the level-up popup).
struct WorldExperience {
    std::vector<ExperienceManager::ExperienceLevel> levels;  ///< at least one
    std::vector<int> constructionXP;  ///< by the building's new level, from level 1; the last repeats
    // unlocks[n - 1]: what reaching level n brings.
    std::vector<std::vector<ExperienceManager::ExperienceUnlockData>> unlocks;

    int ConstructionXP(int newLevel) const;
};

// Keeps the player's experience record for each world and drives the experience manager: every
// construction completed and every mission reward claimed grants experience; a level reached waits
// in the level-up popup until its claim, then the level rises and what is beyond the threshold is
// carried over. The record is written to its own preference entry whenever it changes.
class ExperienceProgress : public WorldBehaviour {
public:
    static ExperienceProgress* Instance;
    static std::string DataKey(int worldIndex);

    void OnCreate() override;
    void OnFirstTick() override;
    void OnDestroy() override;
    void WorldAwake(World& world) override;
    void WorldBegin(World&) override {}
    void WorldEnd(World& world) override;

    void GrantXP(int amount);
    // The popup's claim: the waiting level-up closes and the level rises.
    void ClaimLevelUp();
    const ExperienceManager::ExperienceData& record() const { return record_; }

    engine::Handle<ExperienceManager> experienceManager;
    engine::Handle<UILevelUpPopup> levelUpPopup;
    std::vector<WorldExperience> worlds;  ///< by world index

private:
    void ReadRecord(int worldIndex);
    void WriteRecord() const;
    void RaiseLevel();
    void ShowLevelUpIfDue();
    void RefreshBar() const;
    const WorldExperience* CurrentWorld() const;

    ExperienceManager::ExperienceData record_;
    int recordWorldIndex_ = -1;
    bool claimed_ = false;  ///< a claim was made that the level has not risen for yet
    engine::Handle<BuildingManager> buildings_;
    engine::EventToken buildingToken_ = 0;
    engine::EventToken missionToken_ = 0;
    engine::EventToken completedToken_ = 0;
    engine::EventToken claimToken_ = 0;
};

}  // namespace game
