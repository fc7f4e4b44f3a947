#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/onboarding/TutorialHand.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// The tutorial's hand on the interface: taps, holds, or slides from a villager card to a place in
// the world, over and over. Its visible part is a child, so the hand keeps running while hidden.
class UIOnboardingHand : public TutorialHand {
public:
    static UIOnboardingHand* Instance;
    static constexpr float MoveAnimationDuration = 0.833f;  ///< seconds of one move of the hold-move
    static constexpr float kCardSlideSpeed = 0.5f;          ///< card-to-target fractions a second

    void OnCreate() override;
    void OnDestroy() override;

    void ShowTap() { Show("Tap"); }
    void ShowFastTap() { Show("FastTap"); }
    void ShowHold() { Show("Hold"); }
    // Puts the hand over where a point of the world shows on the screen (main camera).
    void SetTarget(const engine::Transform& target);
    // Holds, then slides from the card to the target's place on the screen in two seconds, again
    // and again until hidden or shown otherwise.
    void MoveAnimationCard(const engine::RectTransform& card, const engine::Transform& target);

    engine::RectTransform* Rect() const;

private:
    void Show(const std::string& trigger);
    void Fire(const std::string& trigger);
    void PlaceOnScreen(engine::Vec2 screen);
    void AdaptReferenceResolution();
    engine::Routine SlideFromCard(engine::Handle<engine::RectTransform> card,
                                  engine::Handle<engine::GameObject> target);
};

}  // namespace game
