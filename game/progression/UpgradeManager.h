#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/progression/UpgradePorts.h"

namespace game {

class UpgradeData;

// The upgrade tracks of one world, in the order their buttons appear.
class UpgradeManager : public engine::Component {
public:
    UpgradeManager() = default;
    explicit UpgradeManager(std::vector<UpgradeData*> tracks) : myUpgradeData(std::move(tracks)) {}

    // Rebuilds the upgrade panel for this world's tracks (loading each track's level). Without a
    // panel the tracks are loaded all the same, so their published values are right headless.
    void Setup();
    // How many of the world's tracks can be bought right now.
    int CheckUpgradesBuyable() const;

    // The tracks are data assets: the content owns them and they outlive every world.
    std::vector<UpgradeData*> myUpgradeData;

    // Set by whoever builds the world; each must outlive it. None is required.
    UpgradePanelPort* panel = nullptr;
    UpgradeOnboardingPort* onboarding = nullptr;
};

}  // namespace game
