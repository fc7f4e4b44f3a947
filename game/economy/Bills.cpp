/*
 * Plays a burst of notes that pop out of a point, scatter and fly to the money counter, without
 * touching any balance. Each note goes through Launch, Travel and Land, each step started by the
 * completion of the previous tween, and ends back in the pool for the next burst. OnCreate has to
 * run before a burst, since it makes that pool. World positions are first projected to the screen,
 * and everything after that works in screen positions.
 */
#include "game/economy/Bills.h"

#include <optional>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ScreenPoint.h"

namespace game {

namespace {

constexpr float kShortestTravel = 0.8f;  ///< seconds from the scatter to the counter
constexpr float kLongestTravel = 1.2f;
constexpr float kGrownScale = 2.0f;
// Shorter than the scatter, so a note has reached its grown scale before Travel starts shrinking
// it.
constexpr double kGrowDuration = 0.2;
// Together with the travel time, a note is in the air for 1.07 to 1.47 seconds.
constexpr double kScatterDuration = 0.27;
constexpr engine::Vec3 kBounce{-0.2f, 0.32f, -0.2f};
constexpr double kBounceDuration = 0.15;
constexpr int kBounceVibrato = 1;
constexpr float kBounceElasticity = 1.1f;

// Moves an interface element in screen pixels; the tween ends with the element.
engine::TweenHandle MoveOnScreen(engine::TweenManager& tweens, engine::GameObject& element, engine::Vec2 from,
                                 engine::Vec2 to, double duration) {
    // The setter holds a handle, not a pointer, so a step after the element is gone finds null and
    // does nothing.
    const engine::Handle<engine::RectTransform> rect(element.GetComponent<engine::RectTransform>());
    return tweens.To<engine::Vec2>(
        from, to, duration,
        [rect](const engine::Vec2& point) {
            if (engine::RectTransform* moved = rect.get())
                moved->SetScreenPosition(point);
        },
        &element);
}

}  // namespace

void Bills::OnCreate() {
    ClaimInstance();
    currencyObjectPool_ = std::make_unique<engine::GameObjectPool>(scene(), noteTemplate_);
}

void Bills::OnDestroy() {
    ReleaseInstance();
}

void Bills::MoneyBurst(const engine::Vec3& worldPosition) {
    const engine::Camera* camera = scene().mainCamera();
    if (!camera)
        return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(worldPosition);
    if (screen.z <= 0.0f)
        return;  // behind the camera: nowhere on the screen to start from
    MoneyBurstDiegetic(engine::Vec2(screen));
}

void Bills::MoneyBurstDiegetic(const engine::Vec2& screenPosition) {
    engine::RectTransform* marker = startMarker.get();
    if (!marker)
        return;
    // The marker moves first because the notes are made as its children, and the start point is
    // then read back from it.
    marker->SetScreenPosition(screenPosition);
    const std::optional<engine::Vec2> start = ScreenPointOf(*marker);
    if (!start)
        return;
    for (int i = 0; i < currencyUnitGenerated; ++i) {
        // Each note draws its own travel time, so notes launched together reach the counter one
        // after another.
        const float travelTime = random_.Range(kShortestTravel, kLongestTravel);
        engine::GameObject& note =
            currencyObjectPool_->Get(engine::Vec3(0.0f), engine::kIdentityRotation, &marker->transform());
        Launch(note, *start, travelTime);
    }
}

void Bills::Launch(engine::GameObject& note, const engine::Vec2& start, float travelTime) {
    engine::RectTransform* rect = note.GetComponent<engine::RectTransform>();
    // A note without a RectTransform cannot be placed on the screen, so it goes straight back to
    // the pool.
    if (!rect) {
        currencyObjectPool_->Release(note);
        return;
    }
    rect->SetScreenPosition(start);
    // A note back from an earlier burst arrives shrunk to nothing.
    note.transform().SetLocalScale(engine::Vec3(1.0f));
    engine::TweenManager& tweens = scene().tweens();
    tweens.Scale(note.transform(), kGrownScale, kGrowDuration).SetEase(engine::Ease::OutCubic);
    // Only x and y of the random point are used: with a radius of 10, a point at (0.5, -0.2, 0.7)
    // moves the note by (5, -2).
    const engine::Vec2 scatter = start + engine::Vec2(random_.InsideUnitSphere()) * randomRadius;
    const engine::Handle<engine::GameObject> flying(note);
    MoveOnScreen(tweens, note, start, scatter, kScatterDuration)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([this, flying, travelTime] {
            if (engine::GameObject* scattered = flying.get())
                Travel(*scattered, travelTime);
        });
}

void Bills::Travel(engine::GameObject& note, float travelTime) {
    engine::TweenManager& tweens = scene().tweens();
    const engine::RectTransform* counter = targetPosition.get();
    // The counter's position is taken once, here: a counter that moves during the flight is not
    // followed.
    const std::optional<engine::Vec2> end = counter ? ScreenPointOf(*counter) : std::nullopt;
    const engine::RectTransform* rect = note.GetComponent<engine::RectTransform>();
    const std::optional<engine::Vec2> from = rect ? ScreenPointOf(*rect) : std::nullopt;
    // With no counter to fly to, or no position to fly from, the note lands at once, so it still
    // returns to the pool.
    if (!end || !from) {
        Land(note);
        return;
    }
    // Runs as long as the flight but shrinks mostly at its end: halfway through, InQuint has
    // covered 1/32 of the way, so a scale of 2 is still about 1.94.
    tweens.Scale(note.transform(), 0.0f, travelTime).SetEase(engine::Ease::InQuint);
    const engine::Handle<engine::GameObject> flying(note);
    MoveOnScreen(tweens, note, *from, *end, travelTime)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([this, flying] {
            if (engine::GameObject* arrived = flying.get())
                Land(*arrived);
        });
}

void Bills::Land(engine::GameObject& note) {
    engine::TweenManager& tweens = scene().tweens();
    // Tweens are ended before the release, so none left from this flight can act on the note once
    // the pool hands it out again.
    tweens.Kill(note);
    currencyObjectPool_->Release(note);
    if (engine::RectTransform* bounced = bounceRectTransform.get()) {
        // Notes land close together: each bounce first settles the last, or the scale would drift.
        bounce_.Complete();
        bounce_ = tweens.PunchScale(bounced->transform(), kBounce, kBounceDuration, kBounceVibrato,
                                    kBounceElasticity);
    }
}

}  // namespace game
