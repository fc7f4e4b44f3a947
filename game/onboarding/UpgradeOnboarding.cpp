/*
 * Drives a two-step tutorial from one polling routine, which hands each step to the focus mask
 * screen by entry name. Each poll also ends once the first world is left, so the routine does not
 * wait there for something that can no longer happen.
 */
#include "game/onboarding/UpgradeOnboarding.h"

#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "game/core/World.h"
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

namespace {

// The upgrades it leads to are the first world's, paid with that world's money.
bool InFirstWorld() {
    return World::Current && World::Current->Index() == 0;
}

}  // namespace

// From the store: a track's level in memory is only loaded while its own world is played.
bool UpgradeOnboarding::AnyBought() const {
    const engine::Prefs* store = scene().prefs();
    // Empty slots are skipped. Without a store, the track's level in memory decides.
    for (const UpgradeData* track : world1UpgradeDatas) {
        if (track && (store ? store->GetInt(track->LevelKey()) : track->GetLevel()) > 0)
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
    // The running check lets this be called repeatedly without a second routine competing for the
    // mask.
    if (skipOnboarding || !InFirstWorld() || AnyBought() || routine_.running())
        return;
    routine_ = StartRoutine(UpgradeTutorial());
}

engine::Routine UpgradeOnboarding::UpgradeTutorial() {
    co_await engine::Wait(1.0);
    co_await engine::Poll(
        [this] {
            return AnyBought() || !InFirstWorld() ||
                   ((!mainTutorial || mainTutorial->IsCompleted()) && AnyBuyable());
        },
        kPoll);
    co_await engine::Wait(1.0);
    UIOnBoardingScreen* screen = myUIOnBoardingScreen.get();
    // Asked again because the poll also ends on a purchase or a change of world, and either can
    // happen during the extra second.
    if (AnyBought() || !InFirstWorld() || !screen)
        co_return;
    // The name must match an entry of the screen, which shows nothing for an unknown one.
    screen->ShowFocusMask("ShowCraftTab", 0.0f, UpgradeCraftButtonUIReference.get());
    co_await engine::Poll(
        [] {
            return !InFirstWorld() ||
                   (UpgradeCraftCanvas::Instance && UpgradeCraftCanvas::Instance->PanelState());
        },
        kPoll);
    if (InFirstWorld()) {
        // No hide is needed in between, as a new show replaces the entry on screen.
        screen->ShowFocusMask("ShowInventoryUpgrade", 0.0f, UpgradeCanvasTransform.get());
        co_await engine::Poll([this] { return AnyBought() || !InFirstWorld(); }, kPoll);
    }
    // Reached after a purchase and after leaving the world alike, so the mask does not outlast the
    // tutorial.
    screen->HideFocusMask(0.0f);
}

}  // namespace game
