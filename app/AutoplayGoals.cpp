// The autoplay player's part that follows the goals: level-ups, mission rewards and the tutorial.
#include <optional>

#include "app/AutoplayPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/UILevelUpPopup.h"
#include "game/progression/UIMission.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

constexpr int kGoalTapFrames = 3;
constexpr int kGoalFinger = 0;

std::optional<engine::Vec2> CentreOnScreen(const engine::RectTransform& rect) {
    const engine::Canvas* canvas = rect.canvas();
    if (!canvas)
        return std::nullopt;
    engine::Vec2 centre(0.0f);
    for (const engine::Vec2& corner : rect.CanvasCorners())
        centre += corner * 0.25f;
    return canvas->CanvasToScreen(centre);
}

bool ActiveInHierarchy(const engine::GameObject& object) {
    return object.activeInHierarchy();
}

}  // namespace

bool AutoplayPlayer::TapElement(const engine::RectTransform& rect, const std::string& what) {
    const std::optional<engine::Vec2> at = CentreOnScreen(rect);
    if (!at)
        return false;
    input_->TouchDown(kGoalFinger, *at);
    input_->NextFrame();
    input_->TouchUp(kGoalFinger);
    tapFramesLeft_ = kGoalTapFrames;
    Acted(what);
    return true;
}

bool AutoplayPlayer::FollowGoals() {
    if (const game::UILevelUpPopup* popup = game::UILevelUpPopup::Instance; popup && popup->IsShown()) {
        if (const engine::RectTransform* claim = popup->claimButton.get();
            claim && TapElement(*claim, "level-up claim")) {
            Note("level-up claimed");
            return true;
        }
    }
    const game::UIManager* registry = game::UIManager::Instance;
    const game::UIMission* mission = registry ? registry->UiMission() : nullptr;
    if (mission && mission->rewardShown() && !mission->rewardClaimed()) {
        const engine::GameObject* reward = mission->rewardParent.get();
        if (reward && ActiveInHierarchy(*reward)) {
            if (const auto* rect = reward->GetComponent<engine::RectTransform>();
                rect && TapElement(*rect, "mission reward")) {
                Note("mission reward claimed");
                return true;
            }
        }
    }
    return false;
}

}  // namespace app
