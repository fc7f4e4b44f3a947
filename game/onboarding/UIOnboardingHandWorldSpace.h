#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/buildings/BigButtonSystem.h"
#include "game/onboarding/TutorialHand.h"

namespace engine {
class Transform;
}

namespace game {

// The tutorial's hand in the world, a metre above the ground: taps on a place, or slides from one
// place to another again and again. The build button points it at the first request's site.
class UIOnboardingHandWorldSpace : public TutorialHand, public OnboardingHandPort {
public:
    static UIOnboardingHandWorldSpace* Instance;
    static constexpr float MoveAnimationDuration = 0.833f;  ///< seconds of one slide
    static constexpr float kHeight = 1.0f;                  ///< above the ground, metres
    static constexpr double kBeforeMove = 0.37;             ///< seconds held before each slide
    static constexpr double kAfterMove = 0.25;              ///< seconds held after it

    void OnCreate() override;
    void OnDestroy() override;

    void ShowTap() override { Show("Tap"); }
    void ShowFastTap() { Show("FastTap"); }
    void ShowHold() { Show("Hold"); }
    void Hide() override { TutorialHand::Hide(); }
    void SetPosition(const engine::Vec3& position) override;
    void SetTarget(const engine::Transform& target);
    // Slides from the start's place to the end point over and over until hidden.
    void MoveAnimation(const engine::Transform& start, const engine::Vec3& end);

private:
    void Show(const std::string& trigger);
    void Fire(const std::string& trigger);
    engine::Routine Slide(engine::Handle<engine::GameObject> start, engine::Vec3 end);
};

}  // namespace game
