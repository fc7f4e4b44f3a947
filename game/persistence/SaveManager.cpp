#include "game/persistence/SaveManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "game/persistence/SaveCopies.h"
#include "game/ui/PlayerNotices.h"

namespace game {

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

SaveContainer* SaveManager::saveContainer() {
    return Instance ? Instance->container_.get() : nullptr;
}

void SaveManager::OnCreate() {
    if (!ClaimInstance())
        return;
    LoadStored();
    // Once the game has stored its document, every commit carries it as it stands, so money or a
    // level changed since the last forced save is never stored apart from what goes with it.
    if (engine::Prefs* prefs = scene().prefs()) {
        commitHook_ = prefs->AddCommitHook([this] {
            if (documentPending_ && DocumentDue())
                WriteDocument();
        });
    }
}

void SaveManager::OnDestroy() {
    if (Instance != this)
        return;
    if (engine::Prefs* prefs = scene().prefs(); prefs && commitHook_)
        prefs->RemoveCommitHook(commitHook_);
    ReleaseInstance();
}

Progression::TimePoint SaveManager::Now() const {
    return scene().wallClock().Now();
}

void SaveManager::LoadStored() {
    engine::Prefs* prefs = scene().prefs();
    if (!prefs) {
        NewContainer();
        return;
    }
    const std::vector<std::string>& setAside = prefs->setAsideKeys();
    if (std::find(setAside.begin(), setAside.end(), SaveContainer::kStorageKey) != setAside.end()) {
        Recover("it was stored as something other than text; the store's table prefs_set_aside keeps it");
        return;
    }
    const std::string text = prefs->GetString(SaveContainer::kStorageKey);
    if (IsBlank(text)) {
        // A game that never saved has no copies either: with copies, the document itself was lost.
        if (SaveCopies::NewestGood(*prefs, Now()))
            Recover("it is missing");
        else
            NewContainer();
        return;
    }
    std::string error;
    if (auto container = SaveContainer::FromJson(text, Now(), &error)) {
        Adopt(std::move(container));
        return;
    }
    const std::string key = KeepUnreadable(text);
    Recover(error + "; it was kept under \"" + key + "\"");
}

void SaveManager::Adopt(std::unique_ptr<SaveContainer> container) {
    container_ = std::move(container);
    container_->appVersion = appVersion_;
    container_->isFirstLaunch = false;
}

// The newest good copy takes the document's place; only without one does a new game start.
void SaveManager::Recover(const std::string& reason) {
    engine::Prefs& prefs = *scene().prefs();
    if (auto copy = SaveCopies::NewestGood(prefs, Now())) {
        const std::string saved = FormatLocalDateTime(copy->container->progression.savedDateTime);
        Adopt(std::move(copy->container));
        unreadableNotice_ = "The saved game could not be read (" + reason + "). The last good copy (\"" +
                            copy->key + "\", saved " + saved + ") was restored.";
        PlayerNotices::Tell("Your saved game was damaged: its last good copy was restored.",
                            *unreadableNotice_);
    } else {
        StartWholeNewGame();
        unreadableNotice_ = "The saved game could not be read (" + reason +
                            ") and no good copy of it is left. A new game was started; the records it owned "
                            "were kept under \"" +
                            std::string(kUnreadableRecordsKey) + "\".";
        PlayerNotices::Tell("Your saved game could not be read: a new game was started.", *unreadableNotice_);
    }
    // What was kept aside is stored before anything else happens.
    prefs.Commit();
}

// Never overwrites an older unreadable document: the first free name takes this one.
std::string SaveManager::KeepUnreadable(const std::string& text) {
    engine::Prefs& prefs = *scene().prefs();
    std::string key = kUnreadableKey;
    for (int n = 2; prefs.HasKey(key) && prefs.GetString(key) != text; ++n) {
        key = std::string(kUnreadableKey) + "." + std::to_string(n);
    }
    prefs.SetString(key, text);
    return key;
}

// Every record that goes with the document restarts with it, or a new game would find the chain,
// the upgrades and the inventories of the old one and never move on. The old values are kept as
// one JSON object, key by key.
void SaveManager::StartWholeNewGame() {
    NewContainer();
    engine::Prefs& prefs = *scene().prefs();
    nlohmann::json kept = nlohmann::json::object();
    for (const std::string& key : ownedRecordKeys_) {
        if (!prefs.HasKey(key))
            continue;
        if (const std::optional<int> number = prefs.FindInt(key)) {
            kept[key] = *number;
        } else {
            kept[key] = prefs.GetString(key, std::to_string(prefs.GetFloat(key)));
        }
        prefs.DeleteKey(key);
    }
    if (kept.empty())
        return;
    std::string key = kUnreadableRecordsKey;
    for (int n = 2; prefs.HasKey(key); ++n)
        key = std::string(kUnreadableRecordsKey) + "." + std::to_string(n);
    prefs.SetString(key, kept.dump());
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

void SaveManager::SaveWithCopy(bool always) {
    Save(true);
    if (!Instance || !saveContainer())
        return;
    Instance->WriteDocument();
    const engine::Micros now = Instance->clock().realTimeMicros();
    if (!always && Instance->lastCopy_ && now - *Instance->lastCopy_ < kCopyInterval)
        return;
    Instance->lastCopy_ = now;
    if (engine::Prefs* prefs = Instance->scene().prefs()) {
        if (!SaveCopies::Keep(*prefs, prefs->GetString(SaveContainer::kStorageKey), Instance->Now()))
            std::fprintf(stderr, "hearthold: the save document does not read back; no copy was kept of it\n");
    }
}

void SaveManager::Save(bool forceSave) {
    SaveContainer* container = saveContainer();
    if (!container)
        return;
    container->progression.savedDateTime = Instance->Now();
    if (!forceSave)
        return;
    Instance->documentStored_ = true;
    Instance->documentPending_ = true;
    if (Instance->DocumentDue())
        Instance->WriteDocument();
}

// The document is most of what a commit writes (tens of kilobytes once the map has been worked),
// and harvest hits change it several times a second: between actions it is put in the store at
// most every kDocumentInterval. Actions, pause and quit write it at once (SaveWithCopy).
bool SaveManager::DocumentDue() const {
    const engine::Micros now = clock().realTimeMicros();
    return !lastDocumentWrite_ || now - *lastDocumentWrite_ >= kDocumentInterval;
}

void SaveManager::WriteDocument() {
    engine::Prefs* prefs = scene().prefs();
    if (!prefs || !container_)
        return;
    container_->Save(*prefs);
    documentPending_ = false;
    lastDocumentWrite_ = clock().realTimeMicros();
}

}  // namespace game
