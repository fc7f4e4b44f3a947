/*
 * Plays the interface hand's clips as scale tweens on the visible part and moves the hand's own
 * rect to screen points, so a clip and a slide can run together. The public clip calls go through
 * Show, which stops a slide, reveals the part and starts the clip afresh. MoveAnimationCard
 * therefore asks for the hold first and starts its slide after it.
 */
#include "game/onboarding/UIOnboardingHand.h"

#include <optional>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoint.h"

namespace game {

UIOnboardingHand* UIOnboardingHand::Instance = nullptr;

namespace {

std::optional<engine::Vec2> WorldOnScreen(const engine::Scene& scene, const engine::Vec3& point) {
    const engine::Camera* camera = scene.mainCamera();
    if (!camera)
        return std::nullopt;
    const engine::Vec3 screen = camera->WorldToScreenPoint(point);
    // A depth of zero or less means the point is not in front of the camera, so its x and y are no
    // place to point at.
    if (screen.z <= 0.0f)
        return std::nullopt;
    return engine::Vec2(screen.x, screen.y);
}

}  // namespace

void UIOnboardingHand::OnCreate() {
    TutorialHand::OnCreate();
    if (!Instance)
        Instance = this;
    AdaptReferenceResolution();
}

void UIOnboardingHand::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

// A scaler that keeps one side fixed takes the other from the screen's shape.
void UIOnboardingHand::AdaptReferenceResolution() {
    engine::RectTransform* rect = Rect();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas || !canvas->referenceResolution)
        return;
    const engine::Vec2 screen = scene().input().screenSize();
    // Both sides must be positive, as the aspect is divided by and must not be zero.
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return;
    const float aspect = screen.x / screen.y;
    engine::Vec2& reference = *canvas->referenceResolution;
    // With the height fixed at 1080, a 1920 by 1080 screen gives a reference width of 1920. With
    // the width fixed at 1080, a 1080 by 2160 screen has aspect 0.5 and gives a height of 2160. A
    // match value between 0 and 1 changes nothing.
    if (canvas->matchWidthOrHeight >= 1.0f) {
        reference.x = aspect * reference.y;
    } else if (canvas->matchWidthOrHeight <= 0.0f) {
        reference.y = reference.x / aspect;
    }
}

engine::RectTransform* UIOnboardingHand::Rect() const {
    return GetComponent<engine::RectTransform>();
}

void UIOnboardingHand::Show(const std::string& trigger) {
    // A tap shown during a card slide must end it, or the slide would go on moving the hand.
    StopRoutine(move_);
    Reveal();
    Fire(trigger);
}

// The hand's little clips: a press that repeats, a faster one, or a finger held down.
void UIOnboardingHand::Fire(const std::string& trigger) {
    lastTrigger_ = trigger;
    engine::GameObject* visible = hand.get();
    if (!visible)
        return;
    engine::TweenManager& tweens = scene().tweens();
    tweens.Kill(*visible);
    engine::Transform& pose = visible->transform();
    // A clip killed in mid-press leaves the part shrunk, so the next one starts from full size.
    pose.SetLocalScale(engine::Vec3(1.0f));
    if (trigger == "Tap" || trigger == "FastTap") {
        const double press = trigger == "Tap" ? 0.35 : 0.18;
        // Loops without end, down to 0.8 and back: 0.7 seconds a round for a tap, 0.36 for a fast
        // one. The other branch shrinks once to 0.85 and stays there, as a held finger.
        tweens.Scale(pose, 0.8f, press).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        tweens.Scale(pose, 0.85f, 0.2).SetEase(engine::Ease::OutQuad);
    }
}

void UIOnboardingHand::PlaceOnScreen(engine::Vec2 screen) {
    if (engine::RectTransform* rect = Rect())
        rect->SetScreenPosition(screen);
}

void UIOnboardingHand::SetTarget(const engine::Transform& target) {
    if (const std::optional<engine::Vec2> screen = WorldOnScreen(scene(), target.position()))
        PlaceOnScreen(*screen);
}

void UIOnboardingHand::MoveAnimationCard(const engine::RectTransform& card, const engine::Transform& target) {
    ShowHold();
    // Must come before the new routine is stored, because Show stops whatever move_ holds.
    move_ = StartRoutine(
        SlideFromCard(engine::Handle<engine::RectTransform>(const_cast<engine::RectTransform&>(card)),
                      engine::Handle<engine::GameObject>(target.gameObject())));
}

engine::Routine UIOnboardingHand::SlideFromCard(engine::Handle<engine::RectTransform> card,
                                                engine::Handle<engine::GameObject> target) {
    float fraction = 0.0f;
    while (card && target) {
        // Unscaled time keeps the hand sliding when game time is slowed or stopped. A frame of
        // 0.02 seconds adds 0.01 of the way.
        fraction += kCardSlideSpeed * static_cast<float>(clock().unscaledDeltaTime());
        if (fraction > 1.0f)
            fraction = 0.0f;
        // Both ends are read every frame, so the path follows a moving card or camera. If either
        // has no screen place, the hand waits where it is while the fraction runs on.
        const std::optional<engine::Vec2> from = engine::ScreenCentreOf(*card);
        const std::optional<engine::Vec2> to = WorldOnScreen(scene(), target->transform().position());
        if (from && to)
            PlaceOnScreen(*from + (*to - *from) * fraction);
        co_await engine::NextFrame();
    }
}

}  // namespace game
