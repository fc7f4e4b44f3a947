/*
 * Plays particle bursts and animates flames and a bouncing marker. A burst moves one shared
 * emitter to the spot and then plays it. The flame and the marker work out their pose from the
 * clock on each late tick instead of adding to the last one, so no drift builds up.
 */
#include "content/LookEffects.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace content {

void ParticlePlayer::Play(bool) {
    BurstAt(transform().position());
}

void ParticlePlayer::PlayAt(const engine::Vec3& position) {
    BurstAt(position + lift);
}

void ParticlePlayer::BurstAt(const engine::Vec3& at) {
    // Without an emitter the burst is skipped. The move comes before Play so that the burst starts
    // at the new place.
    engine::ParticleEmitter* shared = emitter.get();
    if (!shared)
        return;
    shared->transform().SetPosition(at);
    shared->Play();
}

void FireFlicker::OnCreate() {
    rest_ = transform().localScale();
    // Neighbouring flames should not breathe in step.
    const engine::Vec3 at = transform().position();
    // Position and name length pick a phase below 6.28, about one full turn.
    phase_ = std::fmod(std::abs(at.x * 3.1f + at.z * 1.7f) + static_cast<float>(gameObject().name().size()),
                       6.28f);
}

void FireFlicker::LateTick() {
    const auto t = static_cast<float>(clock().time()) + phase_;
    // The weights add up to 1, so rise stays within -1 and 1. At strength 0.12 the height runs
    // from 0.88 to 1.12 of rest_, while the girth shrinks as the flame rises.
    const float rise =
        0.6f * std::sin(t * 11.0f) + 0.3f * std::sin(t * 17.3f + 1.3f) + 0.1f * std::sin(t * 29.1f);
    const float sway = 0.5f * std::sin(t * 7.7f + 0.4f) + 0.5f * std::sin(t * 13.1f + 2.1f);
    const engine::Vec3 scale = rest_ * engine::Vec3(1.0f - 0.4f * strength * rise, 1.0f + strength * rise,
                                                    1.0f - 0.4f * strength * rise);
    transform().SetLocalScale(scale);
    transform().SetLocalEulerAngles(engine::Vec3(4.0f * sway, t * 40.0f, 4.0f * sway));
}

void MarkerBob::LateTick() {
    const auto t = static_cast<float>(clock().time());
    // Overwrites the local position, so the marker has to be placed through its parent. The
    // absolute sine gives hops from 0 to 0.45.
    transform().SetLocalPosition(engine::Vec3(0.0f, 0.45f * std::abs(std::sin(t * 3.0f)), 0.0f));
    transform().SetLocalEulerAngles(engine::Vec3(0.0f, t * 50.0f, 0.0f));
}

}  // namespace content
