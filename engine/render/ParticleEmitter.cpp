/*
 * Moves, retires and spawns particles on the CPU; ModelOf turns one into a matrix for drawing.
 * Tick first simulates the living and then emits the steady stream, so its newcomers are not aged
 * or moved in the tick they are born. Bursts through Play share the same Emit and the same cap.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void ParticleEmitter::OnEnable() {
    scene().renderables().Add(*this);
    if (playOnEnable)
        Play();
}

// Switching an effect off clears it: switched on again, it starts afresh.
void ParticleEmitter::OnDisable() {
    scene().renderables().Remove(*this);
    particles_.clear();
}

void ParticleEmitter::Tick() {
    const float seconds = static_cast<float>(clock().deltaTime());
    Simulate(seconds);
    if (settings.ratePerSecond > 0.0f) {
        owed_ += settings.ratePerSecond * seconds;
        const int due = static_cast<int>(owed_);
        // The fraction is carried over: 30 a second at 0.02 s owes 0.6, so the first tick emits
        // none and the second, at 1.2, emits one and keeps 0.2.
        owed_ -= static_cast<float>(due);
        Emit(due);
    }
}

void ParticleEmitter::Emit(int count) {
    const Mat4& frame = transform().localToWorld();
    const Vec3 origin(frame[3]);
    // A w of 0 leaves out the emitter's position; the tiny offset keeps a zero direction from
    // being normalised to NaN.
    const Vec3 main = glm::normalize(Vec3(frame * Vec4(settings.direction, 0.0f)) + Vec3(1e-6f));
    for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
        Particle particle;
        const Vec3 offset = settings.spawnBox * Vec3(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f),
                                                     random_.Range(-1.0f, 1.0f));
        particle.position = origin + Vec3(frame * Vec4(offset, 0.0f));
        Vec3 way = main + random_.OnUnitSphere() * settings.spread;
        // At a spread near 1 the random vector can cancel the main direction, leaving nothing to
        // normalise.
        way = glm::length(way) > 1e-4f ? glm::normalize(way) : main;
        const float speed = settings.speed * (1.0f - settings.speedJitter * random_.Value());
        particle.velocity = way * speed;
        particle.spinAxis = random_.OnUnitSphere();
        particle.spin = random_.Range(-settings.spinDegrees, settings.spinDegrees);
        particle.angle = random_.Range(0.0f, 360.0f);
        // The floor keeps life above zero, which ModelOf divides by.
        particle.life = std::max(
            0.05f, settings.lifetime * (1.0f + random_.Range(-1.0f, 1.0f) * settings.lifetimeJitter));
        const std::size_t pick =
            static_cast<std::size_t>(random_.Range(0, static_cast<int>(settings.colors.size())));
        particle.color = settings.colors.empty() ? Color{} : settings.colors[pick];
        particles_.push_back(particle);
    }
}

void ParticleEmitter::Simulate(float seconds) {
    // Clamped so that a long step stops a particle instead of reversing it: drag 2 over 0.1 s
    // keeps 0.8, over 1 s keeps 0.
    const float keep = std::max(0.0f, 1.0f - settings.drag * seconds);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity.y -= settings.gravity * seconds;
        particle.velocity *= keep;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
}

Mat4 ParticleEmitter::ModelOf(const Particle& particle) const {
    const float share = std::clamp(particle.age / particle.life, 0.0f, 1.0f);
    // Size 0.2 with endSize 0.5 is 0.15 at half life.
    const float size = settings.size * (1.0f + (settings.endSize - 1.0f) * share);
    Mat4 model = glm::translate(Mat4(1.0f), particle.position);
    model = glm::rotate(model, glm::radians(particle.angle), particle.spinAxis);
    return glm::scale(model, Vec3(size));
}

}  // namespace engine
