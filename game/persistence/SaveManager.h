#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "game/persistence/SaveContainer.h"

namespace game {

// Owns the one in-memory save document: loads or creates it on creation, answers record look-ups
// and writes the whole document to the preference store on a forced save.
class SaveManager : public engine::Component, public engine::InstanceSlot<SaveManager> {
public:
    // The document of the running game; null before a SaveManager was created.
    static SaveContainer* saveContainer();

    // `ownedRecordKeys`: the preference entries whose records go with the document (inventories,
    // chain positions, upgrade levels, pick-up marks of every world); a whole new game, started
    // when no document can be read, restarts them together with it.
    explicit SaveManager(std::string appVersion, std::vector<std::string> ownedRecordKeys = {})
        : appVersion_(std::move(appVersion)), ownedRecordKeys_(std::move(ownedRecordKeys)) {}

    void OnCreate() override;
    void OnDestroy() override;

    static void CheckContainer();
    static void NewContainer();
    static void Clear() { NewContainer(); }
    static void AddOrUpdateHarvestableData(const HarvestableData& newData, bool save = true);
    HarvestableData* GetHarvestableData(HarvestableObjectTypeEnum harvestableObjectType, int worldIndex,
                                        int areaIndex, int index) const;
    static void AddOrUpdateBuildingData(int worldIndex, BuildingElementTypeEnum buildingType, int id,
                                        BuildingData data);
    static BuildingData* GetBuildingData(int worldIndex, BuildingElementTypeEnum buildingType, int id);
    static MoneySaveData& GetMoneySaveData(int worldIndex);
    static void Save(bool forceSave = false);
    // A forced save whose text, once read back, also becomes the newest good copy (SaveCopies):
    // at the end of each game action, at pause and at quit.
    static void SaveWithCopy();

    // Set when the stored document could not be read and was kept aside: what happened, in full.
    const std::optional<std::string>& unreadableNotice() const { return unreadableNotice_; }

    static constexpr const char* kUnreadableKey = "Studio.Save.unreadable";
    static constexpr const char* kUnreadableRecordsKey = "Studio.Save.unreadable.records";

private:
    void LoadStored();
    void Adopt(std::unique_ptr<SaveContainer> container);
    void Recover(const std::string& reason);
    std::string KeepUnreadable(const std::string& text);
    void StartWholeNewGame();
    Progression::TimePoint Now() const;

    std::string appVersion_;
    std::vector<std::string> ownedRecordKeys_;
    std::unique_ptr<SaveContainer> container_;
    std::optional<std::string> unreadableNotice_;
    std::uint64_t commitHook_ = 0;
    bool documentStored_ = false;  ///< a forced save wrote the document in this run
};

// Base of components that keep state in preference entries of their own: their SaveState runs when
// the application pauses or quits.
class SavedStateBehaviour : public engine::Component {
public:
    void OnApplicationPause(bool paused) override {
        if (paused)
            SaveState();
    }
    void OnApplicationQuit() override { SaveState(); }
    virtual void SaveState() {}
    virtual void LoadState() {}
};

}  // namespace game
