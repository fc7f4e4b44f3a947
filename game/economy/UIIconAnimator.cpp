/*
 * Punches an interface icon's scale and tells callers where the icon sits. The handle of the last
 * punch is kept so the next call can cut it short or leave it alone.
 */
#include "game/economy/UIIconAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIIconAnimator::AnimateIcon(bool force) {
    engine::Image* image = icon.get();
    if (!image)
        return;
    if (_starTween) {
        if (!force)
            return;
        _starTween.Kill();
        // A punch killed midway leaves the scale wherever it had got to, and the next one should
        // start from 1.
        image->transform().SetLocalScale(engine::Vec3(1.0f));
    }
    _starTween = scene().tweens().PunchScale(image->transform(), engine::Vec3(kPunch), kPunchSeconds,
                                             kPunchVibrato, kPunchElasticity);
}

engine::RectTransform* UIIconAnimator::IconTransform() const {
    const engine::Image* image = icon.get();
    return image ? image->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace game
