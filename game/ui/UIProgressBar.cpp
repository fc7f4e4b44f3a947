/*
 * Writes the level and the count, and animates the bar's fill and its slide in and out.
 * SetCurrentCount turns the count into a target share in _fillAmount and restarts the Fill
 * routine, which moves the image toward it frame by frame. Show and Hide share SlideTo, which
 * tweens only the vertical position.
 */
#include "game/ui/UIProgressBar.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UnitPrefix.h"

namespace game {

void UIProgressBar::SetCurrentCount(int count) {
    _currentCount = count;
    if (engine::Text* text = progressText.get())
        text->SetText(UnitPrefix::SetMetricPrefix(count) + " / " + UnitPrefix::SetMetricPrefix(maxCount_));
    // The maximum has to be set first: 12 of 40 gives 0.3, and a later SetMaxCount leaves this
    // target and the text above as they are.
    _fillAmount = static_cast<float>(count) / static_cast<float>(maxCount_);
    // Stopping the old routine keeps two of them from adding to the same image, which would double
    // the speed.
    StopRoutine(fill_);
    fill_ = StartRoutine(Fill());
}

void UIProgressBar::SetLevel(int level) {
    if (engine::Text* text = levelText.get())
        text->SetText(std::to_string(level));
    if (engine::Text* text = farmLevelText.get())
        text->SetText("Level " + std::to_string(level));
}

void UIProgressBar::SetMaxLevel() {
    if (engine::Text* text = progressText.get())
        text->SetText("Max Level");
    _fillAmount = 1.0f;
}

void UIProgressBar::Show() {
    SlideTo(0.0f, true);
}

void UIProgressBar::Hide() {
    SlideTo(kHiddenY, false);
}

// A lower target shows at once; only gains are worth watching grow.
engine::Routine UIProgressBar::Fill() {
    while (engine::Image* image = fillImage.get()) {
        if (image->fillAmount < _fillAmount) {
            // A step may pass the target; the next frame then takes the other branch and sets it
            // exactly.
            image->fillAmount += static_cast<float>(clock().deltaTime()) * fillBarSpeed;
            co_await engine::NextFrame();
        } else {
            image->fillAmount = _fillAmount;
            break;
        }
    }
}

void UIProgressBar::SlideTo(float y, bool overshoot) {
    engine::RectTransform* rect = layout.get();
    if (!rect)
        return;
    const engine::Handle<engine::RectTransform> target(*rect);
    engine::TweenHandle slide =
        scene().tweens().Property<float>([target] { return target ? target->anchoredPosition.y : 0.0f; },
                                         [target](const float& value) {
                                             if (target)
                                                 target->anchoredPosition.y = value;
                                         },
                                         y, kSlideSeconds, rect);
    slide.SetDelay(kSlideDelay);
    if (overshoot)
        slide.SetEase(engine::Ease::OutBack);
}

}  // namespace game
