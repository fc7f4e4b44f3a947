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
#include "game/core/WorldNextButton.h"
#include "game/progression/UpgradeButton.h"
#include "game/progression/UpgradeCanvas.h"
#include "game/progression/UpgradeData.h"
#include "game/villagers/VillagersManager.h"

namespace app {
namespace {

constexpr int kTapFrames = 3;  ///< press, release, and a frame for the click to land
constexpr int kTapFinger = 0;
constexpr double kLongWait = 120.0;  ///< longer than this with nothing to do reads as a stall

game::HeartholdWorldInstance* CurrentRegistry() {
    game::World* world = game::World::Current;
    return world ? world->heartholdWorldInstance() : nullptr;
}

int VillagerCount() {
    const game::HeartholdWorldInstance* registry = CurrentRegistry();
    const game::VillagersManager* manager = registry ? registry->villagersManager() : nullptr;
    return manager ? static_cast<int>(manager->Villagers().size()) : 0;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// "early (requests 2-9)  5.4 to 52.2 s, median 21.7 s" for gaps[first, last); gap i ends at
// request i + 2.
std::string GapLine(const char* name, const std::vector<double>& gaps, std::size_t first, std::size_t last) {
    if (first >= last)
        return "";
    std::vector<double> part(gaps.begin() + static_cast<std::ptrdiff_t>(first),
                             gaps.begin() + static_cast<std::ptrdiff_t>(last));
    std::sort(part.begin(), part.end());
    const double median =
        part.size() % 2 ? part[part.size() / 2] : (part[part.size() / 2 - 1] + part[part.size() / 2]) / 2.0;
    char text[160];
    std::snprintf(text, sizeof text, "  %-22s %s (requests %zu-%zu)  %.1f to %.1f s, median %.1f s\n",
                  first == 0 ? "gaps between requests" : "", name, first + 2, last + 1, part.front(),
                  part.back(), median);
    return text;
}

game::BuildingManager* CurrentBuildings() {
    game::HeartholdWorldInstance* registry = CurrentRegistry();
    return registry ? registry->buildingManager() : nullptr;
}

// The centre of an interface element on the screen, if it is drawn.
std::optional<engine::Vec2> ScreenCentre(const engine::RectTransform& rect) {
    const engine::Canvas* canvas = rect.canvas();
    if (!canvas)
        return std::nullopt;
    const auto corners = rect.CanvasCorners();
    engine::Vec2 centre(0.0f);
    for (const engine::Vec2& corner : corners)
        centre += corner * 0.25f;
    return canvas->CanvasToScreen(centre);
}

}  // namespace

void AutoplayPlayer::OnCreate() {
    input_ =
        &scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(scene().input().screenSize()));
    input_->SetTouchSupported(true);
}

void AutoplayPlayer::OnDestroy() {
    if (game::BuildingManager* manager = watched_.get())
        manager->OnBuildingCompleted.Unsubscribe(completedToken_);
}

void AutoplayPlayer::Tick() {
    const game::GameManager* gameManager = game::GameManager::Instance;
    game::World* world = game::World::Current;
    if (!gameManager || !gameManager->IsInitialized() || !world)
        return;

    game::BuildingManager* buildings = CurrentBuildings();
    if (buildings && buildings != watched_.get())
        Watch(*buildings);
    const int villagers = VillagerCount();
    if (startVillagers_ < 0)
        startVillagers_ = villagers;
    if (villagers != villagers_) {
        villagers_ = villagers;
        Note(std::to_string(villagers) + (villagers == 1 ? " villager" : " villagers"));
    }

    if (world->IsWorldCompleted() && completedWorldIndex_ != world->Index() && !GoalsPending()) {
        completedWorldIndex_ = world->Index();
        worldCompletedAt_ = clock().time();
        Note("world " + std::to_string(world->Index()) + " (" + world->DisplayName() + ") complete");
        if (!gameManager->IsLastWorld()) {
            // As a player would: through the world list's button when the HUD has one.
            if (game::WorldNextButton* next = scene().FindFirst<game::WorldNextButton>()) {
                next->OnButtonClick();
            } else {
                game::GameManager::Instance->GoToNextWorld();
            }
        } else if (onGameComplete) {
            onGameComplete();
        }
    }

    if (tapFramesLeft_ > 0) {
        --tapFramesLeft_;
        return;
    }
    if (FollowTutorial() || FollowGoals())
        return;
    const game::BigButtonSystem* button = game::BigButtonSystem::Instance;
    if (button && button->hasRequest() && !button->buildingInProgression() && button->HasEnoughResource()) {
        if (!LeaveCoveringPanel())
            TapBuildButton();
        return;
    }
    if (!TutorialHoldsUpgrades())
        BuyAffordableUpgrade();
}

void AutoplayPlayer::Watch(game::BuildingManager& manager) {
    if (game::BuildingManager* previous = watched_.get())
        previous->OnBuildingCompleted.Unsubscribe(completedToken_);
    watched_ = engine::Handle<game::BuildingManager>(manager);
    requestTimes_.clear();
    worldStartAt_ = clock().time();
    completedToken_ = manager.OnBuildingCompleted.Subscribe([this](game::BuildingElementTypeEnum, int, int) {
        const game::BuildingManager* done = watched_.get();
        const int finished = done ? done->CurrentRequestIndex() : 0;
        const double previous = requestTimes_.empty() ? worldStartAt_ : requestTimes_.back();
        requestTimes_.push_back(clock().time());
        std::string what = "request " + std::to_string(finished);
        if (done && finished >= 1 && finished <= static_cast<int>(done->requests.size())) {
            const game::BuildingElement* element =
                done->requests[static_cast<std::size_t>(finished - 1)].BuildingElement.get();
            if (element && element->buildingData) {
                what += ": " + element->buildingData->publicNameTitle + " level " +
                        std::to_string(element->GetLevel());
            }
        }
        Note(what + "  (+" + Seconds(clock().time() - previous) + ")");
    });
}

void AutoplayPlayer::TapBuildButton() {
    const game::BigButtonSystem* button = game::BigButtonSystem::Instance;
    const game::BigButtonHolding* holding = button ? button->bigButtonHolding.get() : nullptr;
    const engine::RectTransform* rect = holding ? holding->GetComponent<engine::RectTransform>() : nullptr;
    const std::optional<engine::Vec2> at = rect ? ScreenCentre(*rect) : std::nullopt;
    if (!at)
        return;
    // A finger, as on a phone: once lifted it hovers nothing, so idle frames hit-test no interface.
    input_->TouchDown(kTapFinger, *at);
    input_->NextFrame();
    input_->TouchUp(kTapFinger);
    tapFramesLeft_ = kTapFrames;
    Acted("the build button");
}

void AutoplayPlayer::BuyAffordableUpgrade() {
    const game::UpgradeCanvas* panel = game::UpgradeCanvas::Instance;
    if (!panel)
        return;
    game::UpgradeButton* cheapest = nullptr;
    for (const auto& row : panel->upgradeButtonLists) {
        game::UpgradeButton* button = row.get();
        if (!button || !button->myUpgradeData || !button->myUpgradeData->IsBuyable())
            continue;
        if (!cheapest || button->myUpgradeData->CurrentPrice() < cheapest->myUpgradeData->CurrentPrice()) {
            cheapest = button;
        }
    }
    if (!cheapest)
        return;
    const int level = cheapest->myUpgradeData->GetLevel();
    cheapest->ToggleBuy();  // what the buy control does when tapped
    if (cheapest->myUpgradeData->GetLevel() > level) {
        const std::string what = "upgrade " + cheapest->myUpgradeData->publicNameTitle;
        Note(what + " to level " + std::to_string(level + 2));
        Acted(what);
        if (firstUpgradeAt_ < 0.0)
            firstUpgradeAt_ = clock().time();
    }
}

void AutoplayPlayer::Note(std::string what) {
    char time[32];
    std::snprintf(time, sizeof time, "%9.1f s  ", clock().time());
    timeline_.push_back(time + what);
}

void AutoplayPlayer::Acted(const std::string& what) {
    const double now = clock().time();
    const double wait = now - lastActionAt_;
    if (wait > kLongWait)
        ++longWaits_;
    if (wait > longestWait_) {
        longestWait_ = wait;
        longestWaitEnd_ = now;
        longestWaitEndedBy_ = what;
    }
    lastActionAt_ = now;
}

std::string AutoplayPlayer::Timeline() const {
    std::string text = "Autoplay timeline\n";
    for (const std::string& line : timeline_)
        text += "  " + line + "\n";
    if (timeline_.empty())
        text += "  (nothing happened)\n";
    return text + PacingSummary();
}

std::string AutoplayPlayer::PacingSummary() const {
    std::string text = "Pacing\n";
    auto line = [&text](const char* name, const std::string& value) {
        char row[200];
        std::snprintf(row, sizeof row, "  %-22s %s\n", name, value.c_str());
        text += row;
    };
    line("first request", requestTimes_.empty() ? "not yet" : Seconds(requestTimes_.front() - worldStartAt_));
    line("first upgrade", firstUpgradeAt_ < 0.0 ? "not yet" : Seconds(firstUpgradeAt_ - worldStartAt_));
    if (worldCompleted()) {
        char done[64];
        std::snprintf(done, sizeof done, "%.1f s (%.1f min)", worldCompletedAt_, worldCompletedAt_ / 60.0);
        line("world complete", done);
    }
    // The gaps that tell the pace are those after request 1, in thirds of the chain.
    std::vector<double> gaps;
    for (std::size_t i = 1; i < requestTimes_.size(); ++i)
        gaps.push_back(requestTimes_[i] - requestTimes_[i - 1]);
    const std::size_t third = (gaps.size() + 2) / 3;
    const std::size_t ends[] = {std::min(third, gaps.size()), std::min(2 * third, gaps.size()), gaps.size()};
    std::string gapText = GapLine("early", gaps, 0, ends[0]) + GapLine("mid-way", gaps, ends[0], ends[1]) +
                          GapLine("late", gaps, ends[1], ends[2]);
    text += gapText;
    line("longest wait", Seconds(longestWait_) + " with nothing affordable, until " +
                             Seconds(longestWaitEnd_) +
                             (longestWaitEndedBy_.empty() ? "" : " (" + longestWaitEndedBy_ + ")"));
    line("waits over 2 min", std::to_string(longWaits_));
    line("villagers",
         std::to_string(std::max(startVillagers_, 0)) + " at start, " + std::to_string(villagers_) + " now");
    return text;
}

}  // namespace app
