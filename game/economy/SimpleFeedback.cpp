/*
 * Plays a floating label's bounce, rise and fade, then releases it to the pool it was given. The
 * completion callback keeps a reference to that pool, so the pool must outlive the animation. The
 * gain label's icon is set by a separate call, as Animate changes only the text.
 */
#include "game/economy/SimpleFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void SimpleFeedback::Animate(engine::GameObjectPool& pool, std::string_view value) {
    if (engine::Text* text = valueText.get())
        text->SetText(prefix + std::string(value));
    engine::TweenManager& tweens = scene().tweens();
    tweens.Kill(gameObject());
    transform().SetLocalScale(engine::Vec3(1.0f));
    tweens.PunchScale(transform(), engine::Vec3(-0.2f, 0.32f, -0.2f), 0.15, 1, 1.1f);
    tweens.MoveLocal(transform(), engine::Axis::Y, kRise, kRiseSeconds)
        .SetRelative()
        .SetEase(engine::Ease::OutExpo);

    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) {
        return;
    }
    // The fade is started with the group as its owner, so it is killed through the group. An
    // earlier fade leaves alpha at 0, hence the reset.
    tweens.Kill(*group);
    group->alpha = 1.0f;
    engine::GameObject* self = &gameObject();
    // The fade ends after 0.5 + 0.3 = 0.8 seconds, ahead of the 1.2-second rise, so the fade
    // decides when the label goes back.
    tweens
        .To<float>(
            1.0f, 0.0f, kFadeSeconds, [group](const float& alpha) { group->alpha = alpha; }, group)
        .SetDelay(kFadeDelay)
        .SetEase(engine::Ease::Linear)
        .OnComplete([&pool, self] { pool.Release(*self); });
}

void ResourceItemGainFeedbackSetter::SetIcon(ResourceTypeEnum type) {
    if (engine::Image* icon = iconImage.get())
        icon->sprite = type == ResourceTypeEnum::Stone ? stoneIcon : woodIcon;
}

}  // namespace game
