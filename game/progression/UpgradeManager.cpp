/*
 * Prepares a world's upgrade tracks and counts those affordable now. Null entries are skipped
 * throughout.
 */
#include "game/progression/UpgradeManager.h"

#include "game/progression/UpgradeData.h"

namespace game {

void UpgradeManager::Setup() {
    // Binding comes first for all tracks, because AddElement runs a track's Init, which publishes
    // into the values that Bind finds.
    for (UpgradeData* track : myUpgradeData) {
        if (track)
            track->Bind(scene());
    }
    if (panel)
        panel->Clear();
    for (UpgradeData* track : myUpgradeData) {
        if (!track)
            continue;
        if (panel) {
            panel->AddElement(*track);
        } else {
            track->Init();
        }
    }
    if (onboarding)
        onboarding->StartFromUpgradeManager();
}

int UpgradeManager::CheckUpgradesBuyable() const {
    int buyable = 0;
    for (const UpgradeData* track : myUpgradeData) {
        if (track && track->IsBuyable())
            ++buyable;
    }
    return buyable;
}

}  // namespace game
