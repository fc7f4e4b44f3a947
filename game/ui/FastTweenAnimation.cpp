/*
 * Plays a one-shot scale punch on a transform: an amplitude of 0.1 punches x and z by -0.1 and y
 * by 0.16.
 */
#include "game/ui/FastTweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace game::FastTweenAnimation {

void BounceAnimation(engine::Transform& transform, float amplitude, float duration) {
    engine::TweenManager& tweens = transform.gameObject().scene().tweens();
    // Stopping first and then resetting the scale keeps repeated calls from punching out of a
    // half-finished size.
    tweens.Kill(transform.gameObject());
    transform.SetLocalScale(engine::Vec3(1.0f));
    tweens.PunchScale(transform, engine::Vec3(-amplitude, 1.6f * amplitude, -amplitude), duration, 1, 1.1f);
}

}  // namespace game::FastTweenAnimation
