#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class EventSystem;
}

namespace game {

class UIMission;
class UIOnBoardingScreen;
class UIOnboardingHand;
class UIProgressBar;
class UIUpgradeCraftTab;
class UiTransitions;

// The registry of the HUD's main widgets: the level bar, the mission panel, the tutorial's focus
// mask and hand, the upgrade/craft tab badge, and the interface's input dispatcher. The HUD builder
// fills it in; the rules that drive those widgets find them here.
class UIManager : public engine::Component {
public:
    static UIManager* Instance;

    void OnCreate() override;
    void OnDestroy() override;

    UIProgressBar* ProgressBar() const { return progressBar.get(); }
    UIOnboardingHand* UiOnboardingHand() const { return uiOnboardingHand.get(); }
    UIUpgradeCraftTab* UiUpgradeCraftTab() const { return uiUpgradeCraftTab.get(); }
    UIOnBoardingScreen* UiOnBoardingScreen() const { return uiOnBoardingScreen.get(); }
    UIMission* UiMission() const { return uiMission.get(); }
    engine::EventSystem* CurrentEventSystem() const;
    // The fades and presses, on this same object.
    UiTransitions* UI() const { return ui_.get(); }

    engine::Handle<UIProgressBar> progressBar;
    engine::Handle<UIOnboardingHand> uiOnboardingHand;
    engine::Handle<UIUpgradeCraftTab> uiUpgradeCraftTab;
    engine::Handle<UIOnBoardingScreen> uiOnBoardingScreen;
    engine::Handle<UIMission> uiMission;

private:
    engine::Handle<UiTransitions> ui_;
};

}  // namespace game
