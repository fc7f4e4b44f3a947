#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// The tutorial's hand on the interface: taps, holds, or slides from a villager card to a place in
// the world, over and over. Its visible part is a child, so the hand keeps running while hidden.
class UIOnboardingHand : public engine::Component {
public:
    static UIOnboardingHand* Instance;
    static constexpr float MoveAnimationDuration = 0.833f;  ///< seconds of one move of the hold-move
    static constexpr float kCardSlideSpeed = 0.5f;          ///< card-to-target fractions a second

    void OnCreate() override;
    void OnDestroy() override;

    void ShowTap() { Show("Tap"); }
    void ShowFastTap() { Show("FastTap"); }
    void ShowHold() { Show("Hold"); }
    void Hide();
    // Puts the hand over where a point of the world shows on the screen (main camera).
    void SetTarget(const engine::Transform& target);
    // Holds, then slides from the card to the target's place on the screen in two seconds, again
    // and again until hidden or shown otherwise.
    void MoveAnimationCard(const engine::RectTransform& card, const engine::Transform& target);

    bool IsShown() const;
    const std::string& lastTrigger() const { return lastTrigger_; }
    engine::RectTransform* Rect() const;

    engine::Handle<engine::GameObject> hand;  ///< the visible hand
    engine::Vec3 staticOffset{0.0f};
    engine::Vec3 moveOffset{0.0f};

private:
    void Show(const std::string& trigger);
    void Fire(const std::string& trigger);
    void PlaceOnScreen(engine::Vec2 screen);
    void AdaptReferenceResolution();
    engine::Routine SlideFromCard(engine::Handle<engine::RectTransform> card,
                                  engine::Handle<engine::GameObject> target);

    std::string lastTrigger_;
    engine::RoutineHandle move_;
};

}  // namespace game
