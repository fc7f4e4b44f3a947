/*
 * Runs particle emitters in a real scene without drawing them, and looks at the particles they
 * hold. Most tests start a burst and step it by hand through Simulate; the steady rate is tested
 * through Tick, which takes its time from the clock, so the clock must be advanced first.
 * Switching the object on and off drives both replay and the scene's list of emitters to draw.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {

class ParticleEmitterTest : public ::testing::Test {
protected:
    ParticleEmitter& Make(ParticleSettings settings) {
        GameObject& object = scene.CreateGameObject("Effect");
        // Away from the origin, so a burst that ignored the object's position would show.
        object.transform().SetPosition(Vec3(3.0f, 1.0f, -2.0f));
        return object.AddComponent<ParticleEmitter>(std::make_shared<const Mesh>(BlobShadow()),
                                                    std::move(settings));
    }

    // Declared before the scene, which is built on it and must be destroyed first.
    Clock clock;
    Scene scene{clock};
};

TEST_F(ParticleEmitterTest, ABurstFliesFromTheEmitterFallsAndDiesOfAge) {
    // Without jitter or spread the path is known: after 0.5 seconds a chip is about 4 * 0.5 - 10 *
    // 0.5^2 / 2 = 0.75 above its start and moves at 4 - 10 * 0.5 = -1.
    ParticleEmitter& chips = Make({.burstCount = 10,
                                   .lifetime = 1.0f,
                                   .lifetimeJitter = 0.0f,
                                   .speed = 4.0f,
                                   .speedJitter = 0.0f,
                                   .spread = 0.0f,
                                   .gravity = 10.0f});
    chips.Play();
    ASSERT_EQ(chips.particles().size(), 10u);
    for (const Particle& particle : chips.particles())
        EXPECT_NEAR(glm::length(particle.position - Vec3(3.0f, 1.0f, -2.0f)), 0.0f, 1e-4f);

    for (int frame = 0; frame < 30; ++frame)
        chips.Simulate(1.0f / 60.0f);
    for (const Particle& particle : chips.particles()) {
        EXPECT_GT(particle.position.y, 1.0f) << "launched upward";
        EXPECT_LT(particle.velocity.y, 0.0f) << "and pulled back down";
    }
    // The age is now 0.5 + 0.51 = 1.01, just past the lifetime of 1.
    chips.Simulate(0.51f);
    EXPECT_TRUE(chips.particles().empty());
}

TEST_F(ParticleEmitterTest, SizeShrinksTowardItsEndShareOverALife) {
    ParticleEmitter& sparks =
        Make({.burstCount = 1, .lifetime = 2.0f, .lifetimeJitter = 0.0f, .size = 0.4f, .endSize = 0.5f});
    sparks.Play();
    // The length of the model matrix's first column is the scale along x, whatever the rotation.
    const auto scaleOf = [&] { return glm::length(Vec3(sparks.ModelOf(sparks.particles().front())[0])); };
    EXPECT_NEAR(scaleOf(), 0.4f, 1e-4f);
    sparks.Simulate(1.0f);
    // Halfway through its life the share is halfway from 1 to 0.5, so the size is 0.4 * 0.75 =
    // 0.3.
    EXPECT_NEAR(scaleOf(), 0.3f, 1e-4f);
}

TEST_F(ParticleEmitterTest, AOneShotReplaysEachTimeItsObjectIsSwitchedOnAndIsDrawnOnlyWhileOn) {
    ParticleEmitter& confetti = Make({.burstCount = 7});
    confetti.playOnEnable = true;
    ASSERT_EQ(scene.renderables().emitters().size(), 1u);
    confetti.gameObject().SetActive(false);
    EXPECT_TRUE(scene.renderables().emitters().empty());

    // The second round would count 14 if the first burst were kept.
    for (int replay = 0; replay < 2; ++replay) {
        confetti.gameObject().SetActive(true);
        EXPECT_EQ(confetti.particles().size(), 7u) << "a fresh burst, not one added to the last";
        EXPECT_EQ(scene.renderables().emitters().size(), 1u);
        confetti.gameObject().SetActive(false);
        EXPECT_TRUE(confetti.particles().empty());
    }
}

TEST_F(ParticleEmitterTest, ASteadyRateEmitsItsShareOfEachFrame) {
    // Half a particle is due each frame, so the fraction has to carry over: dropping it would emit
    // none, rounding it up 60. The long lifetime keeps any from dying during the count.
    ParticleEmitter& embers = Make({.burstCount = 0, .ratePerSecond = 30.0f, .lifetime = 10.0f});
    for (int frame = 0; frame < 60; ++frame) {
        clock.Advance(ToMicros(1.0 / 60.0));
        embers.Tick();
    }
    EXPECT_NEAR(static_cast<double>(embers.particles().size()), 30.0, 1.0);
}

}  // namespace
}  // namespace engine
