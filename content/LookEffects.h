#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"
#include "game/map/MapPorts.h"

namespace content {

// A hit or pick-up effect: a burst from one emitter shared by every object of its kind, moved to
// where it plays first, so a whole forest of chips stays one draw.
class ParticlePlayer : public engine::Component, public game::ParticleEffectPort {
public:
    engine::Handle<engine::ParticleEmitter> emitter;
    engine::Vec3 lift{0.0f};  ///< above the position PlayAt is given: where a trunk is hit

    void Play(bool withChildren) override;
    void PlayAt(const engine::Vec3& position) override;

private:
    void BurstAt(const engine::Vec3& at);
};

// A living flame: its height and girth waver on a few unrelated rhythms, never quite repeating.
class FireFlicker : public engine::Component {
public:
    float strength = 0.12f;  ///< largest share of its size the flame gains or loses [0, 1)

    void OnCreate() override;
    void LateTick() override;

private:
    engine::Vec3 rest_{1.0f};
    float phase_ = 0.0f;
};

// The next place to build: the arrow bounces over its ring and turns slowly.
class MarkerBob : public engine::Component {
public:
    void LateTick() override;
};

}  // namespace content
