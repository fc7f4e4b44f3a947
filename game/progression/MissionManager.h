#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/WorldBehaviour.h"
#include "game/progression/MissionData.h"

namespace game {

class ExperienceManager;
class UIMission;

// The mission chain of the current world, walked in order: counts progress from the game's events
// while a mission is current, marks it completed when its count is reached, and moves on when its
// reward is claimed. One for the whole game; each world hands it its own chain and record.
class MissionManager : public WorldBehaviour {
public:
    struct Data {
        int missionIndex = 0;             ///< [>= 0] the current mission in the chain
        int missionProgressionValue = 0;  ///< the current count
        bool missionCompleted = false;    ///< reached its count, waits for the claim
        bool missionStarted = false;
    };

    static MissionManager* Instance;
    // The preference key of a world's record.
    static std::string DataKey(int worldIndex);

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A world's chain starts with it: its record is read and the chain resumed, or its first
    // mission begun. An ending world takes its mission off the panel.
    void WorldAwake(World&) override {}
    void WorldBegin(World& world) override;
    void WorldEnd(World& world) override;

    void LoadData(Data& data) { _data = &data; }
    void ClearData();
    void GameStart();
    void SetNextMission();
    void SetMissionCompleted();
    void SetMissionRewardClaimed();
    const MissionData* GetCurrentMissionData(int missionID) const;
    const MissionData* CurrentMissionData() const { return _currentMissionData; }
    int CurrentIndex() const { return _data ? _data->missionIndex : 0; }
    int MissionProgressionValue() const { return _data ? _data->missionProgressionValue : 0; }
    void MissionProgressionValue(int value);
    const Data* data() const { return _data; }

    std::vector<const MissionData*> missionsData;  ///< the current world's chain, in order
    // Every world's chain by world index; content owns the missions.
    std::vector<std::vector<const MissionData*>> worldMissions;
    engine::Handle<ExperienceManager> experienceManager;  ///< the source of ExperienceLevel counts

    engine::Event<int> OnMissionCompleted;      ///< the mission index
    engine::Event<int> OnMissionRewardClaimed;  ///< the mission index

private:
    bool MissionUnderWay() const;
    void InitCurrentMission();
    void ActivateMissionAction();
    void DeactivateMissionAction();
    void CountProgressBeforeStart();
    void ReadRecord(int worldIndex);
    void WriteRecord() const;

    engine::Handle<UIMission> _uiMission;
    Data* _data = nullptr;
    const MissionData* _currentMissionData = nullptr;
    bool _activatedMissionAction = false;

    std::function<void()> unsubscribe_;  ///< removes the listener from its source

    Data record_;                ///< the current world's record, stored under DataKey
    int recordWorldIndex_ = -1;  ///< -1 while no world's record is held
};

}  // namespace game
