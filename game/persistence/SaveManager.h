#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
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
    // With force: the document changed and goes to the store, at once when the last time is
    // kDocumentInterval of real time old, else with the first commit after that.
    static void Save(bool forceSave = false);
    static constexpr engine::Micros kDocumentInterval = 10'000'000;
    // Good copies are kept at most this often between pause and quit, so the three span minutes.
    static constexpr engine::Micros kCopyInterval = 60'000'000;
    // A forced save written at once, whose text, once read back, also becomes the newest good copy
    // (SaveCopies) when the last copy is kCopyInterval old: at the end of each game action. With
    // `always`, the copy is kept whatever its age: at pause and at quit.
    static void SaveWithCopy(bool always = false);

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
    bool DocumentDue() const;
    void WriteDocument();

    bool documentStored_ = false;   ///< a forced save asked for the document in this run
    bool documentPending_ = false;  ///< changed since it was last put in the store
    std::optional<engine::Micros> lastDocumentWrite_;
    std::optional<engine::Micros> lastCopy_;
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
