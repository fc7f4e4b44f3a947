#include "game/persistence/SaveManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"

namespace game {

SaveManager* SaveManager::Instance = nullptr;

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

constexpr const char* kUnreadableKey = "Studio.Save.unreadable";

}  // namespace

SaveContainer* SaveManager::saveContainer() {
    return Instance ? Instance->container_.get() : nullptr;
}

void SaveManager::OnCreate() {
    if (Instance)
        return;
    Instance = this;
    LoadStored();
    // Once the game has stored its document, every commit carries it as it stands, so money or a
    // level changed since the last forced save is never stored apart from what goes with it.
    if (engine::Prefs* prefs = scene().prefs()) {
        commitHook_ = prefs->AddCommitHook([this] {
            if (container_ && documentStored_)
                container_->Save(*scene().prefs());
        });
    }
}

void SaveManager::OnDestroy() {
    if (Instance != this)
        return;
    if (engine::Prefs* prefs = scene().prefs(); prefs && commitHook_)
        prefs->RemoveCommitHook(commitHook_);
    Instance = nullptr;
}

Progression::TimePoint SaveManager::Now() const {
    return scene().wallClock().Now();
}

void SaveManager::LoadStored() {
    const engine::Prefs* prefs = scene().prefs();
    const std::string text = prefs ? prefs->GetString(SaveContainer::kStorageKey) : std::string();
    if (IsBlank(text)) {
        NewContainer();
        return;
    }
    std::string error;
    container_ = SaveContainer::FromJson(text, Now(), &error);
    if (!container_) {
        KeepUnreadable(text, error);
        NewContainer();
        return;
    }
    container_->appVersion = appVersion_;
    container_->isFirstLaunch = false;
}

void SaveManager::KeepUnreadable(const std::string& text, const std::string& reason) {
    engine::Prefs* prefs = scene().prefs();
    if (!prefs)
        return;
    // Never overwrite an older unreadable document: the first free name takes this one.
    std::string key = kUnreadableKey;
    for (int n = 2; prefs->HasKey(key) && prefs->GetString(key) != text; ++n) {
        key = std::string(kUnreadableKey) + "." + std::to_string(n);
    }
    prefs->SetString(key, text);
    unreadableNotice_ = "The saved game could not be read (" + reason + "). It was kept under \"" + key +
                        "\" and a new game was started.";
    std::fprintf(stderr, "hearthold: %s\n", unreadableNotice_->c_str());
}

void SaveManager::CheckContainer() {
    if (Instance && !Instance->container_)
        Instance->LoadStored();
}

void SaveManager::NewContainer() {
    if (!Instance)
        return;
    Instance->container_ = std::make_unique<SaveContainer>(Instance->appVersion_, Instance->Now());
}

void SaveManager::AddOrUpdateHarvestableData(const HarvestableData& newData, bool save) {
    CheckContainer();
    SaveContainer* container = saveContainer();
    if (!container)
        return;
    std::string key = newData.Key();
    if (HarvestableData* stored = container->progression.harvestableDataDict.Find(key)) {
        stored->amountOfResourceLeft = newData.amountOfResourceLeft;
    } else {
        container->progression.harvestableDataDict.Insert(std::move(key), newData);
    }
    if (save)
        Save(true);
}

HarvestableData* SaveManager::GetHarvestableData(HarvestableObjectTypeEnum harvestableObjectType,
                                                 int worldIndex, int areaIndex, int index) const {
    if (!container_)
        return nullptr;
    return container_->progression.harvestableDataDict.Find(
        HarvestableData::KeyOf(harvestableObjectType, worldIndex, areaIndex, index));
}

void SaveManager::AddOrUpdateBuildingData(int worldIndex, BuildingElementTypeEnum buildingType, int id,
                                          BuildingData data) {
    SaveContainer* container = saveContainer();
    if (!container)
        return;
    if (BuildingData* stored = GetBuildingData(worldIndex, buildingType, id)) {
        data.buildingID = id;
        *stored = data;
        return;
    }
    data.buildingElementType = buildingType;
    data.worldIndex = worldIndex;
    data.buildingID = id;
    container->progression.buildingDataList.push_back(data);
}

BuildingData* SaveManager::GetBuildingData(int worldIndex, BuildingElementTypeEnum buildingType, int id) {
    SaveContainer* container = saveContainer();
    if (!container)
        return nullptr;
    for (BuildingData& data : container->progression.buildingDataList) {
        if (data.worldIndex == worldIndex && data.buildingElementType == buildingType &&
            data.buildingID == id)
            return &data;
    }
    return nullptr;
}

MoneySaveData& SaveManager::GetMoneySaveData(int worldIndex) {
    CheckContainer();
    if (!saveContainer())
        throw std::logic_error("money records asked for before the save manager exists");
    auto& records = saveContainer()->progression.moneySaveDatas;
    for (MoneySaveData& data : records) {
        if (data.worldIndex == worldIndex)
            return data;
    }
    records.push_back({worldIndex, 0});
    return records.back();
}

void SaveManager::Save(bool forceSave) {
    SaveContainer* container = saveContainer();
    if (!container)
        return;
    container->progression.savedDateTime = Instance->Now();
    if (!forceSave)
        return;
    if (engine::Prefs* prefs = Instance->scene().prefs()) {
        container->Save(*prefs);
        Instance->documentStored_ = true;
    }
}

}  // namespace game
