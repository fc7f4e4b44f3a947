/*
 * Walks a world's mission chain: it loads the stored position when the world begins, subscribes to
 * the event source that feeds the current mission, and passes new counts to the preference store
 * and the panel. The usual path is WorldBegin, ReadRecord, GameStart and InitCurrentMission, then
 * MissionProgressionValue for counted events, SetMissionCompleted, and SetMissionRewardClaimed,
 * which advances the index. These steps share the state behind _data, which LoadData must set
 * first. At most one listener is held at a time, and it has to be removed before another mission
 * can subscribe.
 */
#include "game/progression/MissionManager.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/json/JsonRead.h"
#include "engine/prefs/Prefs.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/map/ToolsManager.h"
#include "game/persistence/GameAction.h"
#include "game/progression/ExperienceManager.h"
#include "game/progression/UIMission.h"
#include "game/progression/UpgradeData.h"
#include "game/ui/UIManager.h"

namespace game {

MissionManager* MissionManager::Instance = nullptr;

std::string MissionManager::DataKey(int worldIndex) {
    return "WORLD_" + std::to_string(worldIndex) + "_MISSION_DATA";
}

void MissionManager::OnCreate() {
    // A second instance leaves here before the base OnCreate runs, so the first one stays the
    // manager.
    if (Instance)
        return;
    Instance = this;
    WorldBehaviour::OnCreate();
}

void MissionManager::OnDisable() {
    DeactivateMissionAction();
    WorldBehaviour::OnDisable();
}

void MissionManager::OnDestroy() {
    DeactivateMissionAction();
    WorldBehaviour::OnDestroy();
    if (Instance == this)
        Instance = nullptr;
}

void MissionManager::WorldBegin(World& world) {
    const auto index = static_cast<std::size_t>(world.Index());
    // The chain must be in place before ReadRecord, which clamps the stored index to its length. A
    // world index past the configured chains gives an empty chain, and then no mission starts.
    missionsData = index < worldMissions.size() ? worldMissions[index] : std::vector<const MissionData*>{};
    ReadRecord(world.Index());
    LoadData(record_);
    GameStart();
    // A chain nobody has begun yet starts with its first mission.
    if (!_currentMissionData && !_data->missionStarted && GetCurrentMissionData(_data->missionIndex))
        SetNextMission();
}

// The listener goes first so that no late event counts for the ended world. Setting the record's
// world index to -1 then makes WriteRecord do nothing until the next ReadRecord.
void MissionManager::WorldEnd(World&) {
    DeactivateMissionAction();
    _currentMissionData = nullptr;
    if (UIMission* panel = _uiMission.get())
        panel->InitCurrentMission(nullptr);
    recordWorldIndex_ = -1;
}

void MissionManager::ClearData() {
    if (!_data)
        return;
    *_data = Data{};
    WriteRecord();
}

// Decides whether GameStart resumes the chain; _data must not be null. A mission with no progress
// of its own still counts as under way when the one before it moves on automatically: at index 3
// with count 0 and not started, mission 2's AutoSetNextMission decides.
bool MissionManager::MissionUnderWay() const {
    if (_data->missionIndex > 0) {
        const MissionData* previous = GetCurrentMissionData(_data->missionIndex - 1);
        if (previous && previous->AutoSetNextMission())
            return true;
    }
    return _data->missionProgressionValue > 0 || _data->missionStarted;
}

void MissionManager::GameStart() {
    if (UIManager* registry = UIManager::Instance)
        _uiMission = engine::Handle<UIMission>(registry->UiMission());
    if (UIMission* panel = _uiMission.get())
        panel->_missionManager = engine::Handle<MissionManager>(*this);
    if (!_data || !MissionUnderWay())
        return;
    _currentMissionData = GetCurrentMissionData(_data->missionIndex);
    // A mission completed but not yet claimed goes back to waiting for its claim without
    // subscribing again. The other cases, including an index at the chain's end, go to
    // InitCurrentMission, which accepts a null mission.
    if (_data->missionCompleted && _currentMissionData) {
        SetMissionCompleted();
    } else {
        InitCurrentMission();
    }
}

// Begins the mission at the stored index without moving it; the claim has already done that. Past
// the last mission the pointer is null, and InitCurrentMission only hands that null to the panel.
void MissionManager::SetNextMission() {
    if (!_data)
        return;
    _currentMissionData = GetCurrentMissionData(_data->missionIndex);
    _data->missionStarted = true;
    WriteRecord();
    InitCurrentMission();
}

void MissionManager::InitCurrentMission() {
    UIMission* panel = _uiMission.get();
    if (panel)
        panel->InitCurrentMission(_currentMissionData);
    if (!_currentMissionData)
        return;
    _data->missionStarted = true;
    WriteRecord();
    // Subscribing comes before the initial count because CountProgressBeforeStart returns unless
    // the mission action is active.
    ActivateMissionAction();
    if (panel)
        panel->SetMissionValue(_data->missionProgressionValue);
    CountProgressBeforeStart();
}

void MissionManager::SetMissionCompleted() {
    if (!_data)
        return;
    // This object lives until the function returns, so the write, the event and the removal of the
    // listener all happen within its lifetime.
    GameAction action(scene());
    _data->missionCompleted = true;
    WriteRecord();
    OnMissionCompleted.Invoke(_data->missionIndex);
    if (UIMission* panel = _uiMission.get())
        panel->SetMissionCompleted();
    DeactivateMissionAction();
}

// The event fires while the index still names the claimed mission. The flags are reset before the
// count, so MissionProgressionValue(0) writes index, flags and count together and the panel
// accepts the zero. Claiming mission 2 leaves index 3 with count 0. Without AutoSetNextMission,
// mission 3 waits for SetNextMission or the next WorldBegin.
void MissionManager::SetMissionRewardClaimed() {
    if (!_data)
        return;
    OnMissionRewardClaimed.Invoke(_data->missionIndex);
    const bool autoNext = _currentMissionData && _currentMissionData->AutoSetNextMission();
    ++_data->missionIndex;
    _data->missionCompleted = false;
    _data->missionStarted = false;
    MissionProgressionValue(0);
    if (autoNext)
        SetNextMission();
}

// Returns null outside the chain. An index equal to the chain length is the normal state once the
// last mission is claimed.
const MissionData* MissionManager::GetCurrentMissionData(int missionID) const {
    if (missionID < 0 || missionID >= static_cast<int>(missionsData.size()))
        return nullptr;
    return missionsData[static_cast<std::size_t>(missionID)];
}

// Stores the count before showing it. Reaching the target is not checked here; completion is a
// separate call to SetMissionCompleted, after which the panel no longer receives counts.
void MissionManager::MissionProgressionValue(int value) {
    if (!_data)
        return;
    _data->missionProgressionValue = value;
    WriteRecord();
    if (!_data->missionCompleted) {
        if (UIMission* panel = _uiMission.get())
            panel->SetMissionValue(value);
    }
}

// --- progress listeners --------------------------------------------------------------------------

void MissionManager::ActivateMissionAction() {
    const MissionData* mission = _currentMissionData;
    // An active listener is kept as it is, so DeactivateMissionAction must run before a different
    // mission can subscribe.
    if (_activatedMissionAction || !mission)
        return;
    _activatedMissionAction = true;
    // Goes through the setter so that each step is stored and shown at once. It captures the
    // manager, so the subscription must end before the manager does; OnDisable and OnDestroy see
    // to that.
    auto countOne = [this] { MissionProgressionValue(MissionProgressionValue() + 1); };
    switch (mission->Type()) {
        case MissionData::MissionType::HarvestResource: {
            HeartholdWorldInstance* registry =
                World::Current ? World::Current->heartholdWorldInstance() : nullptr;
            if (!registry)
                break;
            const int wanted = static_cast<int>(mission->ResourceHarvest());
            const engine::EventToken token =
                registry->OnHarvested.Subscribe([countOne, wanted](HarvestableObjectTypeEnum, int type) {
                    if (type == wanted)
                        countOne();
                });
            // The remover keeps a handle because the source may be gone before the mission ends;
            // an empty handle skips the call. The building, tool and experience cases work the
            // same way.
            const engine::Handle<HeartholdWorldInstance> source(*registry);
            unsubscribe_ = [source, token] {
                if (source)
                    source->OnHarvested.Unsubscribe(token);
            };
            break;
        }
        case MissionData::MissionType::BuildBuilding: {
            BuildingManager* buildings = BuildingManager::Current();
            if (!buildings)
                break;
            // A completion of the mission's kind counts as the building's new level.
            const BuildingElementTypeEnum wanted = mission->BuildingElement();
            const engine::EventToken token = buildings->OnBuildingCompleted.Subscribe(
                [this, wanted](BuildingElementTypeEnum kind, int, int level) {
                    // The event carries a level, not a step, so the count is set to it and can
                    // only rise: at count 2, level 3 gives 3, while level 1 changes nothing.
                    if (kind == wanted && level > MissionProgressionValue())
                        MissionProgressionValue(level);
                });
            const engine::Handle<BuildingManager> source(*buildings);
            unsubscribe_ = [source, token] {
                if (source)
                    source->OnBuildingCompleted.Unsubscribe(token);
            };
            break;
        }
        case MissionData::MissionType::CollectCollectible: {
            ToolsManager* tools = ToolsManager::Current();
            if (!tools)
                break;
            const ToolType wanted = mission->ToolType();
            const engine::EventToken token =
                tools->OnToolCollected.Subscribe([countOne, wanted](ToolType tool) {
                    if (tool == wanted)
                        countOne();
                });
            const engine::Handle<ToolsManager> source(*tools);
            unsubscribe_ = [source, token] {
                if (source)
                    source->OnToolCollected.Unsubscribe(token);
            };
            break;
        }
        case MissionData::MissionType::ExperienceLevel: {
            ExperienceManager* experience = experienceManager.get();
            if (!experience)
                break;
            const engine::EventToken token = experience->OnLevelUp.Subscribe([this](int level) {
                if (level > MissionProgressionValue())
                    MissionProgressionValue(level);
            });
            const engine::Handle<ExperienceManager> source(*experience);
            unsubscribe_ = [source, token] {
                if (source)
                    source->OnLevelUp.Unsubscribe(token);
            };
            break;
        }
        case MissionData::MissionType::BuyUpgrade: {
            UpgradeData* upgrade = mission->Upgrade();
            if (!upgrade)
                break;
            // Each onUpgrade event adds one. The upgrade is shared content held by plain pointer,
            // so it must outlive this subscription.
            const engine::EventToken token = upgrade->onUpgrade.Subscribe(countOne);
            unsubscribe_ = [upgrade, token] { upgrade->onUpgrade.Unsubscribe(token); };
            break;
        }
    }
}

// With no listener held this only resets the flag, so repeated calls do no harm. Clearing the
// function keeps the same token from being unsubscribed twice.
void MissionManager::DeactivateMissionAction() {
    if (unsubscribe_)
        unsubscribe_();
    unsubscribe_ = nullptr;
    _activatedMissionAction = false;
}

// Credits what was achieved before the mission became current, since its listener hears only later
// events. The active flag is already false if SetMissionCompleted has run since the subscription,
// and then nothing is credited.
void MissionManager::CountProgressBeforeStart() {
    const MissionData* mission = _currentMissionData;
    if (!mission || !mission->CanBeCompletedAlways() || !_activatedMissionAction)
        return;
    switch (mission->Type()) {
        case MissionData::MissionType::BuyUpgrade:
            if (const UpgradeData* upgrade = mission->Upgrade())
                MissionProgressionValue(upgrade->currentLevel);
            break;
        case MissionData::MissionType::CollectCollectible: {
            const ToolsManager* tools = ToolsManager::Current();
            if (tools && tools->GetToolAvailability(mission->ToolType()))
                MissionProgressionValue(MissionProgressionValue() + 1);
            break;
        }
        case MissionData::MissionType::BuildBuilding: {
            const BuildingManager* buildings = BuildingManager::Current();
            const BuildingElement* element =
                buildings ? buildings->GetElementType(mission->BuildingElement()) : nullptr;
            // The building's present level replaces the count: a building at level 2 starts the
            // mission at 2.
            if (element)
                MissionProgressionValue(element->GetLevel());
            break;
        }
        case MissionData::MissionType::ExperienceLevel:
            // A level already reached counts: the level-up that brought it came before the mission.
            if (const ExperienceManager* experience = experienceManager.get();
                experience && experience->HasData())
                MissionProgressionValue(experience->CurrentLevel());
            break;
        // No tally of earlier harvests is consulted, so this type goes on from the recorded count.
        case MissionData::MissionType::HarvestResource:
            break;
    }
}

// --- the stored record ---------------------------------------------------------------------------

void MissionManager::ReadRecord(int worldIndex) {
    // Resetting first means each early return below leaves a fresh record, already tied to this
    // world and ready to be written.
    record_ = Data{};
    recordWorldIndex_ = worldIndex;
    const engine::Prefs* store = scene().prefs();
    const std::string key = DataKey(worldIndex);
    if (!store || !store->HasKey(key))
        return;
    // The last argument turns off exceptions: malformed text yields a discarded value, which is
    // not an object and so ends in the unreadable case below.
    const nlohmann::json json = nlohmann::json::parse(store->GetString(key), nullptr, false);
    const auto index = json.is_object() ? engine::FindKey(json, "missionIndex") : nullptr;
    const std::optional<int> missionIndex = index ? engine::JsonAs<int>(*index) : std::nullopt;
    if (!missionIndex) {
        std::fprintf(stderr,
                     "hearthold: the mission record %s cannot be read; world %d's missions start afresh\n",
                     key.c_str(), worldIndex + 1);
        return;
    }
    const int chainLength = static_cast<int>(missionsData.size());
    record_.missionIndex = *missionIndex;
    // The chain length itself is allowed and means every mission is claimed. In a chain of 5, a
    // stored 9 becomes 5 and -2 becomes 0, while 5 stays.
    if (record_.missionIndex < 0 || record_.missionIndex > chainLength) {
        std::fprintf(stderr,
                     "hearthold: the mission record %s names mission %d of %d; kept within the chain\n",
                     key.c_str(), record_.missionIndex, chainLength);
        record_.missionIndex = std::clamp(record_.missionIndex, 0, chainLength);
    }
    record_.missionProgressionValue = std::max(0, engine::ReadOr(json, "missionProgressionValue", 0));
    record_.missionCompleted = engine::ReadOr(json, "missionCompleted", false);
    record_.missionStarted = engine::ReadOr(json, "missionStarted", false);
}

void MissionManager::WriteRecord() const {
    engine::Prefs* store = scene().prefs();
    // Only the manager's own record is written, and only while a world holds it. Data handed to
    // LoadData from elsewhere is not stored.
    if (!store || !_data || _data != &record_ || recordWorldIndex_ < 0)
        return;
    const nlohmann::json json = {{"missionIndex", _data->missionIndex},
                                 {"missionProgressionValue", _data->missionProgressionValue},
                                 {"missionCompleted", _data->missionCompleted},
                                 {"missionStarted", _data->missionStarted}};
    store->SetString(DataKey(recordWorldIndex_), json.dump());
}

}  // namespace game
