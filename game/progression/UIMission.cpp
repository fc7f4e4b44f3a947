/*
 * Runs a mission panel through its cycle: the mission pops in, its bar fills with the count, a
 * completion effect plays, the reward view replaces the mission, and the tap pays and shrinks that
 * view away. The panel reports to MissionManager twice, at the end of the effect and at the tap.
 * While the reward view is shrinking, a new mission is only stored and a new count is parked in
 * pendingValue_; FinishRewardExit then shows both. Tween callbacks hold a handle to the panel and
 * test it, because the panel may be gone when they run.
 */
#include "game/progression/UIMission.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/Text.h"
#include "game/economy/Bills.h"
#include "game/economy/MoneyManager.h"
#include "game/persistence/GameAction.h"
#include "game/progression/MissionData.h"
#include "game/progression/MissionManager.h"

namespace game {
namespace {

// Does nothing when the handle yields no object, so callers can pass optional references untested.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get())
        o->SetActive(active);
}

}  // namespace

void UIMission::OnCreate() {
    if (engine::RectTransform* panel = mainPanelLayout.get())
        panel->gameObject().SetActive(false);
    SetFill(0.0f);
}

// Prefers the image's own amount, so a new fill starts from what is on screen; the cached copy
// serves panels without an image.
float UIMission::Fill() const {
    const engine::Image* image = fillImage.get();
    return image ? image->fillAmount : _currentFillAmount;
}

void UIMission::SetFill(float amount) {
    _currentFillAmount = amount;
    if (engine::Image* image = fillImage.get())
        image->fillAmount = amount;
}

void UIMission::InitCurrentMission(const MissionData* mission) {
    // The same mission again must not restart the pop-in or clear the progress flags. Null is let
    // through, so that it hides the panel.
    if (mission == _missionData && mission)
        return;
    // Stored before the exit is checked, because FinishRewardExit shows whatever _missionData
    // holds at that moment.
    _missionData = mission;
    FinishKilledRewardExit();
    if (rewardLeaving_)
        return;  // the claimed reward is still on its way out; the new mission follows it
    ShowMission();
}

void UIMission::ShowMission() {
    engine::RectTransform* panel = mainPanelLayout.get();
    const MissionData* mission = _missionData;
    if (!mission) {
        if (panel)
            panel->gameObject().SetActive(false);
        return;
    }
    // Reopens the cycle: counts are accepted again, SetMissionCompleted can run again, and taps on
    // the reward are refused until it does.
    _barCompleted = false;
    _hudCompletionDisplayed = false;
    _rewardClaimed = false;

    if (engine::Image* icon = missionImage.get()) {
        icon->sprite = mission->Icon();
        // PlayCompletionEffect scales and turns this same icon, so its pose is restored along with
        // the sprite.
        icon->gameObject().transform().SetLocalScale(engine::Vec3(1.0f));
        icon->gameObject().transform().SetLocalEulerAngles(engine::Vec3(0.0f));
    }
    if (engine::Text* text = descriptionText.get())
        text->SetText(mission->DescriptionText());

    if (panel)
        panel->gameObject().SetActive(true);
    SetActive(rewardParent, false);
    if (engine::GameObject* view = missionParent.get()) {
        view->SetActive(true);
        // An earlier scale tween would go on writing the scale that is set here.
        scene().tweens().Kill(*view);
        view->transform().SetLocalScale(engine::Vec3(0.0f));
        scene().tweens().Scale(view->transform(), 1.0f, kShowSeconds).SetEase(engine::Ease::OutQuart);
    }
    SetActive(helpButton, mission->HelpButtonEnabled());
    // A reward of 5 reads "x5"; a reward of 1 shows no number.
    if (engine::Text* reward = rewardCountText.get())
        reward->SetText(mission->Reward() >= 2 ? "x" + std::to_string(mission->Reward()) : "");
}

void UIMission::SetMissionValue(int value) {
    FinishKilledRewardExit();
    if (rewardLeaving_) {
        // Only the latest count is kept: if 1 and then 2 arrive during the exit, 2 alone is shown.
        pendingValue_ = value;
        return;
    }
    const MissionData* mission = _missionData;
    // Once the target is reached, further counts are dropped until the flag is cleared, so the
    // completion effect is not started a second time.
    if (_barCompleted || !mission)
        return;
    const int target = mission->TargetCount();
    _barCompleted = value >= target;
    if (engine::Text* text = progressionValueText.get())
        text->SetText(std::to_string(value) + "/" + std::to_string(target));

    _fillImageTweener.Kill();
    // A count of 3 out of 5 gives 0.6. A target of 0 is replaced by 1 to avoid dividing by zero.
    _targetFillAmount = static_cast<float>(value) / static_cast<float>(target > 0 ? target : 1);
    const engine::Handle<UIMission> self(*this);
    _fillImageTweener = scene().tweens().To<float>(
        Fill(), _targetFillAmount, kFillSeconds,
        [self](const float& amount) {
            if (self)
                self->SetFill(amount);
        },
        this);
    _fillImageTweener.OnComplete([self] {
        UIMission* panel = self.get();
        if (!panel)
            return;
        panel->SetFill(panel->_targetFillAmount);
        panel->_fillImageTweener = {};
        // The flag was set when the count arrived, but the effect waits until the bar has visibly
        // filled.
        if (panel->_barCompleted)
            panel->PlayCompletionEffect();
    });
}

// The sweep is the effect's clock. It ends after 0.1 + 1.0 = 1.1 seconds, later than the icon's
// turn at 0.9 and the circle at 0.3, and its end calls EndCompletionEffect.
void UIMission::PlayCompletionEffect() {
    engine::TweenManager& tweens = scene().tweens();
    if (engine::Image* icon = missionImage.get()) {
        icon->sprite = checkMarkSprite;
        engine::Transform& transform = icon->gameObject().transform();
        tweens.Kill(icon->gameObject());
        transform.SetLocalScale(engine::Vec3(0.0f));
        tweens.Scale(transform, 1.2f, 0.35).SetEase(engine::Ease::OutBack).SetDelay(0.1);
        transform.SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, 60.0f));
        tweens.RotateLocal(transform, engine::Vec3(0.0f), 0.8).SetEase(engine::Ease::OutBack).SetDelay(0.1);
    }
    if (engine::GameObject* circle = completionGreenCircle.get()) {
        circle->SetActive(true);
        circle->transform().SetLocalScale(engine::Vec3(0.0f));
        tweens.Scale(circle->transform(), 1.0f, 0.3);
    }
    const engine::Handle<engine::RectTransform> sweep = filledVFXParent;
    if (engine::RectTransform* rect = sweep.get())
        rect->anchoredPosition.x = 0.0f;
    const engine::Handle<UIMission> self(*this);
    // Runs even without a sweep object, since the setter just skips the move; otherwise the
    // manager would not hear of the completion.
    tweens
        .To<float>(
            0.0f, kSweepDistance, 1.0,
            [sweep](const float& x) {
                if (sweep)
                    sweep->anchoredPosition.x = x;
            },
            this)
        .SetEase(engine::Ease::Linear)
        .SetDelay(0.1)
        .OnComplete([self] {
            if (self)
                self->EndCompletionEffect();
        });
}

void UIMission::EndCompletionEffect() {
    if (engine::GameObject* circle = completionGreenCircle.get()) {
        scene().tweens().Kill(*circle);
        circle->SetActive(false);
    }
    if (engine::RectTransform* sweep = filledVFXParent.get())
        sweep->anchoredPosition.x = 0.0f;
    if (MissionManager* manager = _missionManager.get())
        manager->SetMissionCompleted();
    // Cleared after the manager's call, so counts arriving during that call are still ignored
    // unless it shows a new mission.
    _barCompleted = false;
}

void UIMission::SetMissionCompleted() {
    if (_hudCompletionDisplayed)
        return;
    // The tap reads the reward from _missionData, so a panel that was given no mission takes the
    // manager's current one.
    if (!_missionData) {
        if (const MissionManager* manager = _missionManager.get())
            _missionData = manager->CurrentMissionData();
    }
    _hudCompletionDisplayed = true;
    _rewardClaimed = false;
    // Emptied here so that the next mission's bar starts from zero, as Fill reads this amount.
    SetFill(0.0f);
    if (engine::RectTransform* panel = mainPanelLayout.get())
        panel->gameObject().SetActive(true);
    if (engine::GameObject* view = missionParent.get()) {
        scene().tweens().Kill(*view);
        view->SetActive(false);
    }
    if (engine::GameObject* reward = rewardParent.get()) {
        reward->SetActive(true);
        scene().tweens().Kill(*reward);
        reward->transform().SetLocalScale(engine::Vec3(kRewardShowScale));
        scene().tweens().Scale(reward->transform(), 1.0f, kRewardShowSeconds).SetEase(engine::Ease::OutBack);
    }
}

// The money and the end of the mission are stored together at the tap, so a game closed during
// the view's exit neither loses the reward nor pays it twice; the view's exit only follows.
void UIMission::OnClick_GetReward() {
    // _rewardClaimed stays set through the exit, so a second tap during the 0.3 seconds of
    // shrinking pays nothing.
    if (_rewardClaimed || !_hudCompletionDisplayed)
        return;
    _rewardClaimed = true;
    // Declared ahead of the payment and the manager's call, so that both fall within its lifetime.
    GameAction action(scene());
    const MissionData* mission = _missionData;
    // Paid before the manager is told, because InitCurrentMission replaces _missionData.
    if (mission) {
        if (MoneyManager* money = MoneyManager::Instance)
            money->AddMoney(mission->Reward(), false, true);
    }
    if (engine::RectTransform* panel = mainPanelLayout.get()) {
        if (Bills* bills = Bills::Instance) {
            if (const std::optional<engine::Vec2> at = engine::ScreenCentreOf(*panel))
                bills->MoneyBurstDiegetic(*at);
        }
    }
    // Off and then on, so the object is activated anew even if it is still active from an earlier
    // claim.
    SetActive(getRewardParticle, false);
    SetActive(getRewardParticle, true);

    rewardLeaving_ = true;
    if (MissionManager* manager = _missionManager.get())
        manager->SetMissionRewardClaimed();
    const engine::Handle<UIMission> self(*this);
    auto leave = [self] {
        if (UIMission* panel = self.get())
            panel->FinishRewardExit();
    };
    engine::GameObject* reward = rewardParent.get();
    // With no view to shrink there is no tween to wait for, so the exit finishes at once.
    if (!reward) {
        leave();
        return;
    }
    scene().tweens().Kill(*reward);
    // The handle is kept so that FinishKilledRewardExit can tell a running exit from a stopped
    // one.
    rewardExit_ = scene()
                      .tweens()
                      .Scale(reward->transform(), 0.0f, kRewardHideSeconds)
                      .SetEase(engine::Ease::InBack)
                      .OnComplete(leave);
}

// A world switch stops every tween, the reward's exit among them: the panel must not wait for an
// exit that will never end, or the next world's missions never show.
void UIMission::FinishKilledRewardExit() {
    // A finished exit clears rewardLeaving_ itself. The flag still set with no tween playing
    // therefore means the tween was stopped before its callback ran.
    if (rewardLeaving_ && !rewardExit_.IsPlaying())
        FinishRewardExit();
}

void UIMission::FinishRewardExit() {
    // Must drop before SetMissionValue runs, which would otherwise treat the view as still
    // leaving.
    rewardLeaving_ = false;
    SetActive(rewardParent, false);
    // Comes before the parked count, because it clears _barCompleted, which would make
    // SetMissionValue ignore that count.
    ShowMission();
    if (pendingValue_) {
        const int value = *pendingValue_;
        pendingValue_.reset();
        SetMissionValue(value);
    }
}

}  // namespace game
