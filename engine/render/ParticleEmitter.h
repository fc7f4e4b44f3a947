#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/random/Random.h"
#include "engine/render/Mesh.h"

namespace engine {

// How one kind of effect looks and moves. Particles live in world space: a burst stays where it
// burst even when its emitter moves on.
struct ParticleSettings {
    int burstCount = 12;                 ///< particles per Play [>= 0]
    float ratePerSecond = 0.0f;          ///< steady emission while live, for embers and sparkles [>= 0]
    float lifetime = 0.8f;               ///< seconds [> 0]
    float lifetimeJitter = 0.2f;         ///< each particle lives lifetime × (1 ± this) [0, 1)
    float speed = 4.0f;                  ///< launch speed, world units per second [>= 0]
    float speedJitter = 0.4f;            ///< share of the speed drawn at random [0, 1]
    Vec3 direction{0.0f, 1.0f, 0.0f};    ///< main launch direction, in the emitter's axes [unit length]
    float spread = 0.7f;                 ///< 0: along the direction; 1: any way up to sideways
    float gravity = 9.8f;                ///< pull down, units per second² (negative rises)
    float drag = 0.0f;                   ///< share of the speed lost per second [>= 0]
    float size = 0.2f;                   ///< scale of the particle mesh at birth [> 0]
    float endSize = 0.0f;                ///< share of the birth size left at death [>= 0]
    float spinDegrees = 360.0f;          ///< largest spin per second, each particle its own axis
    Vec3 spawnBox{0.0f};                 ///< half extents of the box particles start in, emitter axes
    std::vector<Color> colors{Color{}};  ///< each particle takes one at random [not empty]
    float emission = 0.0f;               ///< 1: shines by itself [0, 1]
};

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Vec3 spinAxis{0.0f, 1.0f, 0.0f};
    float spin = 0.0f;   ///< degrees per second
    float angle = 0.0f;  ///< degrees turned so far
    float age = 0.0f;    ///< seconds [0, life]
    float life = 1.0f;   ///< seconds [> 0]
    Color color;
};

// A small CPU particle system: bursts and steady streams of one mesh, simulated each frame with
// plain Euler steps. The renderer draws every emitter sharing a mesh in one instanced call, so
// give each kind of effect one shared mesh.
class ParticleEmitter : public Component {
public:
    static constexpr std::size_t kMaxParticles = 512;  ///< per emitter; further births are dropped

    ParticleEmitter(std::shared_ptr<const Mesh> shape, ParticleSettings look, std::uint32_t seed = 1)
        : mesh(std::move(shape)), settings(std::move(look)), random_(seed) {}

    std::shared_ptr<const Mesh> mesh;
    ParticleSettings settings;
    bool playOnEnable = false;  ///< a one-shot effect replayed by switching its object on

    void OnEnable() override;
    void OnDisable() override;
    void Tick() override;

    // One burst of settings.burstCount.
    void Play() { Emit(settings.burstCount); }
    void Emit(int count);
    // Moves every particle by `seconds` and retires the dead ones.
    void Simulate(float seconds);

    std::span<const Particle> particles() const { return particles_; }
    // Where a particle stands, turned and sized, for drawing.
    Mat4 ModelOf(const Particle& particle) const;

private:
    friend class RenderRegistry;

    std::vector<Particle> particles_;
    Random random_;
    float owed_ = 0.0f;      ///< fraction of a particle the steady rate has built up
    int registrySlot_ = -1;  ///< place in the scene's RenderRegistry while live, else -1
};

}  // namespace engine
