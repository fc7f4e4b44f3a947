#pragma once

namespace game {

class UpgradeData;

// What the upgrade manager asks of the pieces around it at each world load. Each is optional.

// The list of upgrade buttons.
class UpgradePanelPort {
public:
    virtual ~UpgradePanelPort() = default;
    // Destroys every button of the list.
    virtual void Clear() = 0;
    // Appends a button for the track; making the button runs the track's Init.
    virtual void AddElement(UpgradeData& track) = 0;
};

// The first-upgrade tutorial.
class UpgradeOnboardingPort {
public:
    virtual ~UpgradeOnboardingPort() = default;
    // Starts the tutorial unless it is switched off or an upgrade was already bought.
    virtual void StartFromUpgradeManager() = 0;
};

}  // namespace game
