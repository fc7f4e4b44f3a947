#include "game/onboarding/UpgradeOnboarding.h"

#include "game/map/MapPorts.h"
#include "game/onboarding/UIOnBoardingScreen.h"
#include "game/progression/UpgradeCraftCanvas.h"
#include "game/progression/UpgradeData.h"

namespace game {

UpgradeOnboarding* UpgradeOnboarding::Instance = nullptr;

void UpgradeOnboarding::OnCreate() {
    if (!Instance)
        Instance = this;
}

void UpgradeOnboarding::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

bool UpgradeOnboarding::AnyBought() const {
    for (const UpgradeData* track : world1UpgradeDatas) {
        if (track && track->GetLevel() > 0)
            return true;
    }
    return false;
}

bool UpgradeOnboarding::AnyBuyable() const {
    for (const UpgradeData* track : world1UpgradeDatas) {
        if (track && track->IsBuyable())
            return true;
    }
    return false;
}

void UpgradeOnboarding::StartFromUpgradeManager() {
    if (skipOnboarding || AnyBought() || routine_.running())
        return;
    routine_ = StartRoutine(UpgradeTutorial());
}

engine::Routine UpgradeOnboarding::UpgradeTutorial() {
    co_await engine::Wait(1.0);
    co_await engine::Poll(
        [this] { return AnyBought() || ((!mainTutorial || mainTutorial->IsCompleted()) && AnyBuyable()); },
        kPoll);
    co_await engine::Wait(1.0);
    UIOnBoardingScreen* screen = myUIOnBoardingScreen.get();
    if (AnyBought() || !screen)
        co_return;
    screen->ShowFocusMask("ShowCraftTab", 0.0f, UpgradeCraftButtonUIReference.get());
    co_await engine::Poll(
        [] { return UpgradeCraftCanvas::Instance && UpgradeCraftCanvas::Instance->PanelState(); }, kPoll);
    screen->ShowFocusMask("ShowInventoryUpgrade", 0.0f, UpgradeCanvasTransform.get());
    co_await engine::Poll([this] { return AnyBought(); }, kPoll);
    screen->HideFocusMask(0.0f);
}

}  // namespace game
