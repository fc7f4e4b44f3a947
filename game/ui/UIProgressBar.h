#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The level bar: "12 / 40" over a fill that grows toward the count at fillBarSpeed a second and
// drops at once when the count goes down, with the level written twice ("3", "Level 3").
class UIProgressBar : public engine::Component {
public:
    static constexpr double kSlideDelay = 0.2;
    static constexpr double kSlideSeconds = 0.25;
    static constexpr float kHiddenY = 750.0f;

    int MaxCount() const { return maxCount_; }
    void SetMaxCount(int count) { maxCount_ = count; }  ///< [> 0] before a count is set
    int CurrentCount() const { return _currentCount; }
    void SetCurrentCount(int count);
    void SetLevel(int level);
    void SetMaxLevel();
    void Show();
    void Hide();

    float targetFill() const { return _fillAmount; }

    engine::Handle<engine::RectTransform> layout;
    engine::Handle<engine::Text> progressText;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Text> farmLevelText;
    engine::Handle<engine::Image> fillImage;
    float fillBarSpeed = 1.0f;  ///< fill units a second [> 0]
    engine::Handle<engine::Image> star;

private:
    engine::Routine Fill();
    void SlideTo(float y, bool overshoot);

    int _currentCount = 0;
    int maxCount_ = 1;
    float _fillAmount = 0.0f;
    engine::RoutineHandle fill_;
};

}  // namespace game
