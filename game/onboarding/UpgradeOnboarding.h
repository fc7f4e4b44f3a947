#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/progression/UpgradePorts.h"

namespace engine {
class RectTransform;
}

namespace game {

class TutorialProgressPort;
class UIOnBoardingScreen;
class UpgradeData;

// The short tutorial of the first upgrade: once one of the first world's upgrades can be bought,
// the focus mask leads to the upgrade button and then to the upgrade list, until one is bought.
// It keeps nothing of its own: a bought level is its memory. It waits for the main tutorial to be
// over, so the two never ask for the one focus mask at once.
class UpgradeOnboarding : public engine::Component, public UpgradeOnboardingPort {
public:
    static UpgradeOnboarding* Instance;
    static constexpr double kPoll = 0.1;

    void OnCreate() override;
    void OnDestroy() override;

    void StartFromUpgradeManager() override;
    bool running() const { return routine_.running(); }

    bool skipOnboarding = false;
    std::vector<UpgradeData*> world1UpgradeDatas;  ///< shared content
    engine::Handle<UIOnBoardingScreen> myUIOnBoardingScreen;
    engine::Handle<engine::RectTransform> UpgradeCraftButtonUIReference;
    engine::Handle<engine::RectTransform> UpgradeCanvasTransform;
    TutorialProgressPort* mainTutorial = nullptr;  ///< none: nothing to wait for

private:
    engine::Routine UpgradeTutorial();
    bool AnyBought() const;
    bool AnyBuyable() const;

    engine::RoutineHandle routine_;
};

}  // namespace game
