/*
 * Forwards to the progression record in SaveManager's document, looked up afresh on each call so
 * that no pointer is held across a change of document; without a document, reads give 0 and writes
 * are dropped.
 */
#include "game/persistence/SavedProgression.h"

#include "game/persistence/SaveManager.h"

namespace game {

namespace {

Progression* Record() {
    SaveContainer* container = SaveManager::saveContainer();
    return container ? &container->progression : nullptr;
}

}  // namespace

bool SavedProgression::HasProgression() const {
    return Record() != nullptr;
}

int SavedProgression::currentWorldIndex() const {
    const Progression* record = Record();
    return record ? record->currentWorldIndex : 0;
}

void SavedProgression::SetCurrentWorldIndex(int index) {
    if (Progression* record = Record())
        record->currentWorldIndex = index;
}

int SavedProgression::onBoardingStep() const {
    const Progression* record = Record();
    return record ? record->onBoardingStep : 0;
}

void SavedProgression::Save() {
    SaveManager::SaveWithCopy(true);
}

// Finds the highest world index below worldCount among the building and money records, or 0 when
// there is none. With worldCount 3 and records for worlds 1 and 5 the result is 1, since 5 is out
// of range.
int SavedProgression::LastWorldWithRecords(int worldCount) const {
    const Progression* record = Record();
    int last = 0;
    if (!record)
        return last;
    auto consider = [&](int world) {
        if (world > last && world < worldCount)
            last = world;
    };
    for (const BuildingData& building : record->buildingDataList)
        consider(building.worldIndex);
    for (const MoneySaveData& money : record->moneySaveDatas)
        consider(money.worldIndex);
    return last;
}

}  // namespace game
