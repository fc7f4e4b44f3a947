#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIOnboardingHand;

// The tutorial's focus mask: the screen darkened but for a hole over one control, with an
// explanation and a tapping hand beside it. Named entries say where the hole goes and what it
// shows; the hole follows its target's place on the screen while shown.
class UIOnBoardingScreen : public engine::Component {
public:
    struct EventForFocusMask {
        std::string name;
        bool lockInput = false;      ///< the darkened screen swallows input outside the hole
        bool hideWithInput = false;  ///< the mask hides at the first press after it is shown
        bool noBlackFade = false;    ///< the darkening stays transparent
        engine::Handle<engine::RectTransform> target;  ///< what the hole follows; none: a fixed place
        engine::Vec2 anchoredPositionFocusMask{0.0f};  ///< the hole's place without a target
        engine::Vec2 sizeDeltaFocusMask{200.0f};
        engine::Vec2 offsetFocusMask{0.0f};  ///< added to the hole's place in both cases
        bool useHand = false;
        bool rotateHand = false;
        engine::Vec2 anchoredPositionHand{0.0f};  ///< the hand's place from the hole's
        bool useText = false;
        std::string explanationText;  ///< backslash and n stand for a line break
    };

    static UIOnBoardingScreen* Instance;
    static constexpr double kFadeInSeconds = 0.4;
    static constexpr double kFadeOutSeconds = 0.3;
    static constexpr double kIgnoreInputSeconds = 0.3;  ///< a hide-with-input entry ignores presses this long
    static constexpr float kHandRotation = 80.0f;       ///< degrees about the view axis

    void OnCreate() override;
    void OnDestroy() override;
    void LateTick() override;

    void ChangeTargetForFocusMask(const std::string& name, engine::RectTransform* target);
    void ShowFocusMask(const std::string& name, float delay = 0.0f, engine::RectTransform* target = nullptr);
    void HideFocusMask(float delay = 0.0f);
    bool Shown() const { return shown_; }
    // The entry on screen now; null while none is.
    const EventForFocusMask* currentEventForFocusMasks() const { return current_; }
    EventForFocusMask* FindEntry(const std::string& name);
    // The hole's centre on the screen, in pixels, while an entry is on screen.
    std::optional<engine::Vec2> HoleOnScreen() const;

    // --- editor references ---------------------------------------------------------------------
    engine::Handle<engine::GameObject> focusParent;
    engine::Handle<engine::CanvasGroup> focusParentCanvasGroup;
    engine::Handle<engine::RectTransform> focusMaskParent;
    engine::Handle<engine::CanvasGroup> focusMaskCanvasGroup;
    engine::Handle<engine::GameObject> focusSubParent;
    engine::Handle<engine::Image> darkening;
    engine::Handle<engine::GameObject> explanationTextLayout;
    engine::Handle<engine::Text> explanationText;
    engine::Handle<engine::RectTransform> handParent;
    engine::Handle<UIOnboardingHand> hand;
    engine::Handle<engine::GameObject> raycastBlockerForAllScreen;
    std::vector<EventForFocusMask> eventForFocusMasks;

private:
    engine::Routine ShowAfter(std::string name, double delay, engine::Handle<engine::RectTransform> target);
    engine::Routine HideAfter(double delay);
    engine::Routine HideOnPress();
    void ShowEntry(EventForFocusMask& entry);
    void OnFadeStart(const EventForFocusMask& entry);
    void PlaceHand(const EventForFocusMask& entry);
    void HideNow();
    void FollowTarget();
    void FadeOverlay(float alpha, double seconds, bool deactivateAtEnd);

    float darkAlpha_ = 0.6f;  ///< the darkening's opacity, taken from its colour on creation
    bool shown_ = false;
    EventForFocusMask* current_ = nullptr;
    engine::Handle<engine::RectTransform> following_;
    engine::RoutineHandle routine_;
};

}  // namespace game
