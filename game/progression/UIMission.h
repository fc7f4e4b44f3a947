#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class MissionData;
class MissionManager;

// The HUD's mission panel: the current mission's icon, description and progress bar; a check mark
// and a sweep when its count is reached; then the reward view, whose tap pays the money with a
// burst of notes and closes the mission.
class UIMission : public engine::Component {
public:
    static constexpr double kShowSeconds = 0.4;
    static constexpr double kFillSeconds = 0.2;
    static constexpr double kRewardShowSeconds = 0.3;
    static constexpr float kRewardShowScale = 0.6f;
    static constexpr double kRewardHideSeconds = 0.3;
    static constexpr float kSweepDistance = 2000.0f;  ///< how far the sweep slides, canvas units

    void OnCreate() override;

    void InitCurrentMission(const MissionData* mission);
    void SetMissionValue(int value);
    void SetMissionCompleted();
    void OnClick_GetReward();
    void OnClick_HelpButton() {}
    engine::RectTransform* Layout() const { return mainPanelLayout.get(); }

    const MissionData* shownMission() const { return _missionData; }
    bool rewardShown() const { return _hudCompletionDisplayed; }
    bool rewardClaimed() const { return _rewardClaimed; }

    // --- editor references ---------------------------------------------------------------------
    engine::Handle<engine::RectTransform> mainPanelLayout;
    engine::Handle<engine::GameObject> missionParent;
    engine::Handle<engine::Image> missionImage;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Text> progressionValueText;
    engine::Handle<engine::Image> fillImage;
    engine::Handle<engine::RectTransform> filledVFXParent;
    engine::Handle<engine::GameObject> completionGreenCircle;
    std::string checkMarkSprite = "Check";
    engine::Handle<engine::GameObject> helpButton;
    engine::Handle<engine::GameObject> rewardParent;
    engine::Handle<engine::Image> rewardImage;
    engine::Handle<engine::Text> rewardCountText;
    engine::Handle<engine::GameObject> getRewardParticle;

    engine::Handle<MissionManager> _missionManager;

private:
    void ShowMission();
    void FinishRewardExit();
    void FinishKilledRewardExit();
    void PlayCompletionEffect();
    void EndCompletionEffect();
    void SetFill(float amount);
    float Fill() const;

    const MissionData* _missionData = nullptr;
    engine::TweenHandle _fillImageTweener;
    float _currentFillAmount = 0.0f;
    float _targetFillAmount = 0.0f;
    bool _barCompleted = false;
    bool _hudCompletionDisplayed = false;
    bool _rewardClaimed = false;
    bool rewardLeaving_ = false;       ///< the claimed reward view is shrinking away
    engine::TweenHandle rewardExit_;   ///< its shrinking
    std::optional<int> pendingValue_;  ///< a count that arrived meanwhile, shown after it
};

}  // namespace game
