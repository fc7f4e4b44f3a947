#include "app/AutoplayPlayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/buildings/BigButtonHolding.h"
#include "game/buildings/BigButtonSystem.h"
#include "game/buildings/BuildingDataSO.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/progression/UpgradeButton.h"
#include "game/progression/UpgradeCanvas.h"
#include "game/progression/UpgradeData.h"

namespace app {
namespace {

constexpr int kTapFrames = 3;  ///< press, release, and a frame for the click to land

game::BuildingManager* CurrentBuildings() {
    game::World* world = game::World::Current;
    game::HeartholdWorldInstance* registry = world ? world->heartholdWorldInstance() : nullptr;
    return registry ? registry->buildingManager() : nullptr;
}

// The centre of an interface element on the screen, if it is drawn.
std::optional<engine::Vec2> ScreenCentre(const engine::RectTransform& rect) {
    const engine::Canvas* canvas = rect.canvas();
    if (!canvas) return std::nullopt;
    const auto corners = rect.CanvasCorners();
    engine::Vec2 centre(0.0f);
    for (const engine::Vec2& corner : corners) centre += corner * 0.25f;
    return canvas->CanvasToScreen(centre);
}

}  // namespace

void AutoplayPlayer::OnCreate() {
    input_ = &scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(scene().input().screenSize()));
}

void AutoplayPlayer::OnDestroy() {
    if (game::BuildingManager* manager = watched_.get()) manager->OnBuildingCompleted.Unsubscribe(completedToken_);
}

void AutoplayPlayer::Tick() {
    const game::GameManager* gameManager = game::GameManager::Instance;
    game::World* world = game::World::Current;
    if (!gameManager || !gameManager->IsInitialized() || !world) return;

    game::BuildingManager* buildings = CurrentBuildings();
    if (buildings && buildings != watched_.get()) Watch(*buildings);

    if (world->IsWorldCompleted() && completedWorldIndex_ != world->Index()) {
        completedWorldIndex_ = world->Index();
        worldCompletedAt_ = clock().time();
        Note("world " + std::to_string(world->Index()) + " (" + world->DisplayName() + ") complete");
        if (!gameManager->IsLastWorld()) {
            game::GameManager::Instance->GoToNextWorld();
        } else if (onGameComplete) {
            onGameComplete();
        }
    }

    if (tapFramesLeft_ > 0) {
        --tapFramesLeft_;
        return;
    }
    const game::BigButtonSystem* button = game::BigButtonSystem::Instance;
    if (button && button->hasRequest() && !button->buildingInProgression() && button->HasEnoughResource()) {
        TapBuildButton();
        return;
    }
    BuyAffordableUpgrade();
}

void AutoplayPlayer::Watch(game::BuildingManager& manager) {
    if (game::BuildingManager* previous = watched_.get()) previous->OnBuildingCompleted.Unsubscribe(completedToken_);
    watched_ = engine::Handle<game::BuildingManager>(manager);
    completedToken_ = manager.OnBuildingCompleted.Subscribe([this](game::BuildingElementTypeEnum, int, int) {
        const game::BuildingManager* done = watched_.get();
        const int finished = done ? done->CurrentRequestIndex() : 0;
        std::string what = "request " + std::to_string(finished);
        if (done && finished >= 1 && finished <= static_cast<int>(done->requests.size())) {
            const game::BuildingElement* element =
                done->requests[static_cast<std::size_t>(finished - 1)].BuildingElement.get();
            if (element && element->buildingData) {
                what += ": " + element->buildingData->publicNameTitle + " level " + std::to_string(element->GetLevel());
            }
        }
        Note(what);
    });
}

void AutoplayPlayer::TapBuildButton() {
    const game::BigButtonSystem* button = game::BigButtonSystem::Instance;
    const game::BigButtonHolding* holding = button ? button->bigButtonHolding.get() : nullptr;
    const engine::RectTransform* rect = holding ? holding->GetComponent<engine::RectTransform>() : nullptr;
    const std::optional<engine::Vec2> at = rect ? ScreenCentre(*rect) : std::nullopt;
    if (!at) return;
    input_->Press(*at);
    input_->NextFrame();
    input_->Release();
    tapFramesLeft_ = kTapFrames;
}

void AutoplayPlayer::BuyAffordableUpgrade() {
    const game::UpgradeCanvas* panel = game::UpgradeCanvas::Instance;
    if (!panel) return;
    game::UpgradeButton* cheapest = nullptr;
    for (const auto& row : panel->upgradeButtonLists) {
        game::UpgradeButton* button = row.get();
        if (!button || !button->myUpgradeData || !button->myUpgradeData->IsBuyable()) continue;
        if (!cheapest || button->myUpgradeData->CurrentPrice() < cheapest->myUpgradeData->CurrentPrice()) {
            cheapest = button;
        }
    }
    if (!cheapest) return;
    const int level = cheapest->myUpgradeData->GetLevel();
    cheapest->ToggleBuy();  // what the buy control does when tapped
    if (cheapest->myUpgradeData->GetLevel() > level) {
        Note("upgrade " + cheapest->myUpgradeData->publicNameTitle + " to level " + std::to_string(level + 2));
    }
}

void AutoplayPlayer::Note(std::string what) {
    char time[32];
    std::snprintf(time, sizeof time, "%9.1f s  ", clock().time());
    timeline_.push_back(time + what);
}

std::string AutoplayPlayer::Timeline() const {
    std::string text = "Autoplay timeline\n";
    for (const std::string& line : timeline_) text += "  " + line + "\n";
    if (timeline_.empty()) text += "  (nothing happened)\n";
    return text;
}

}  // namespace app
