#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"
#include "game/map/MapPorts.h"

namespace content {

// A harvestable's hit effect: a burst from one emitter shared by every harvestable of its kind,
// moved here first, so a whole forest of chips stays one draw.
class ParticlePlayer : public engine::Component, public game::ParticleEffectPort {
public:
    engine::Handle<engine::ParticleEmitter> emitter;

    void Play(bool withChildren) override;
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
