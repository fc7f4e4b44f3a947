/*
 * Moves the world hand on two levels: tap clips bob the visible part in local space, while
 * SetPosition and Slide move the hand's own transform, so the two add up. MoveAnimation replaces a
 * running slide with a new one, and Slide repeats its round until Hide stops it or the start
 * object is gone.
 */
#include "game/onboarding/UIOnboardingHandWorldSpace.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace game {

UIOnboardingHandWorldSpace* UIOnboardingHandWorldSpace::Instance = nullptr;

void UIOnboardingHandWorldSpace::OnCreate() {
    TutorialHand::OnCreate();
    if (!Instance)
        Instance = this;
}

void UIOnboardingHandWorldSpace::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void UIOnboardingHandWorldSpace::Show(const std::string& trigger) {
    // Leaves move_ alone, unlike the interface hand, because Slide calls this from inside its own
    // routine.
    Reveal();
    Fire(trigger);
}

void UIOnboardingHandWorldSpace::Fire(const std::string& trigger) {
    // IsShown comes before the handle is dereferenced, as it is false for an empty one.
    if (trigger == lastTrigger_ && IsShown() && scene().tweens().IsTweening(*hand))
        return;  // the same clip already plays: shown again every refresh, it must not restart
    lastTrigger_ = trigger;
    engine::GameObject* visible = hand.get();
    if (!visible)
        return;
    engine::TweenManager& tweens = scene().tweens();
    tweens.Kill(*visible);
    // Puts a part stopped in mid-bob back at rest, so that each tap runs between 0 and -0.5.
    visible->transform().SetLocalPosition(engine::Vec3(0.0f));
    if (trigger == "Tap" || trigger == "FastTap") {
        const double press = trigger == "Tap" ? 0.35 : 0.18;
        tweens.MoveLocal(visible->transform(), engine::Axis::Y, -0.5f, press)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void UIOnboardingHandWorldSpace::SetPosition(const engine::Vec3& position) {
    // Takes only x and z from the position and the offset: (3, 2, 5) with an offset of (0.5, 0,
    // -1) gives (3.5, 1, 4).
    transform().SetPosition(engine::Vec3(position.x + staticOffset.x, kHeight, position.z + staticOffset.z));
}

void UIOnboardingHandWorldSpace::SetTarget(const engine::Transform& target) {
    SetPosition(target.position());
}

void UIOnboardingHandWorldSpace::MoveAnimation(const engine::Transform& start, const engine::Vec3& end) {
    StopRoutine(move_);
    move_ = StartRoutine(Slide(engine::Handle<engine::GameObject>(start.gameObject()), end));
}

engine::Routine UIOnboardingHandWorldSpace::Slide(engine::Handle<engine::GameObject> start,
                                                  engine::Vec3 end) {
    while (start) {
        Show("HoldMove");
        // Read once a round, so a start that moves during a slide counts from the next round.
        const engine::Vec3 from = start->transform().position();
        transform().SetPosition(from + moveOffset);
        co_await engine::Wait(kBeforeMove);
        const double began = clock().time();
        for (;;) {
            // Worked out from the time since the slide began, so uneven frames do not change its
            // length: 0.4165 seconds in gives 0.5, half way. The cap at 1 makes the last step land
            // on the end point.
            const float t =
                std::min(1.0f, static_cast<float>((clock().time() - began) / MoveAnimationDuration));
            const engine::Vec3 at = from + (end - from) * t;
            transform().SetPosition(engine::Vec3(at.x + moveOffset.x, kHeight, at.z + moveOffset.z));
            if (t >= 1.0f)
                break;
            co_await engine::NextFrame();
        }
        // The hand rests at the end for about 0.62 seconds, then the next round puts it back at
        // the start.
        co_await engine::Wait(kAfterMove);
        co_await engine::NextFrame();
        co_await engine::Wait(kBeforeMove);
    }
}

}  // namespace game
