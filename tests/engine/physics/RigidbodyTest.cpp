/*
 * Drops, pushes and spins coin-sized bodies and checks where they end up and how fast they move.
 * The fixture builds each coin from a sphere collider and a Rigidbody, and Steps advances the
 * world by fixed steps of 0.02 seconds; the first test drives whole frames through HeadlessRunner
 * instead. Forces are queued on the body and show in its velocity after the next step. Ground
 * comes from the world's settings, as a plane height and a layer mask.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

constexpr float kCoinRadius = 0.1f;
constexpr int kGroundLayer = 5;

class PhysicsBody : public ::testing::Test {
protected:
    Rigidbody& Coin(const Vec3& at) {
        GameObject& coin = scene.CreateGameObject("coin");
        coin.transform().SetPosition(at);
        coin.AddComponent<SphereCollider>(kCoinRadius);
        return coin.AddComponent<Rigidbody>();
    }
    // Fifty steps make one second of simulated time.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            physics.Step(0.02);
    }

    Engine engine;
    Scene& scene = engine.scene();
    PhysicsWorld& physics = scene.physics();
};

TEST_F(PhysicsBody, ThrownCoinBouncesSlidesAndComesToRestOnTheGround) {
    Rigidbody& coin = Coin(Vec3(0, 3, 0));
    coin.AddForce(Vec3(2, 0, 0), ForceMode::kImpulse);
    coin.AddTorque(Vec3(0, 0, 5), ForceMode::kImpulse);
    HeadlessRunner runner(engine);
    bool landed = false;
    bool bounced = false;
    float previousHeight = 3.0f;
    while (runner.framesRun() < 240) {
        runner.RunFrames(1);
        const float height = coin.transform().position().y;
        // A bounce is a rise after the first grounded frame. The flag is updated below this check,
        // so the landing frame itself cannot count, and the margin keeps tiny jitters in height
        // from passing as a bounce.
        if (landed && height > previousHeight + 1e-3f)
            bounced = true;
        landed = landed || coin.grounded();
        previousHeight = height;
    }
    EXPECT_TRUE(bounced);
    EXPECT_TRUE(coin.grounded());
    EXPECT_NEAR(coin.transform().position().y, kCoinRadius, 1e-4f);
    EXPECT_GT(coin.transform().position().x, 1.0f);  // it flew before it stopped
    // Compared exactly: a body at rest must have zero velocity, not merely a small one.
    EXPECT_EQ(coin.velocity, Vec3(0));
    EXPECT_EQ(coin.angularVelocity, Vec3(0));
}

TEST_F(PhysicsBody, RestsOnTheWorldsGroundPlaneOrOnGroundLayerColliders) {
    GameObject& platform = scene.CreateGameObject("platform");
    platform.SetLayer(kGroundLayer);
    platform.transform().SetPosition(Vec3(0, 0.5f, 0));
    BoxCollider& top = platform.AddComponent<BoxCollider>(Vec3(4, 1, 4));  // top at height 1

    struct Case {
        const char* what;
        float groundHeight;
        LayerMask groundMask;
        bool platformIsTrigger;
        float x;
        float restHeight;
    };
    // The platform covers x from -2 to 2, so a coin dropped at x = 3 misses it and lands on the
    // plane. With an empty mask the coin falls through the platform: in the second case it ends at
    // -2 + 0.1 = -1.9.
    const Case cases[] = {
        {"plane only", 0.0f, 0, false, 0.0f, 0.0f},
        {"lowered plane", -2.0f, 0, false, 0.0f, -2.0f},
        {"platform on the ground layer", 0.0f, LayerBit(kGroundLayer), false, 0.0f, 1.0f},
        {"beside the platform", 0.0f, LayerBit(kGroundLayer), false, 3.0f, 0.0f},
        {"platform on another layer", 0.0f, LayerBit(kGroundLayer + 1), false, 0.0f, 0.0f},
        {"trigger platform", 0.0f, LayerBit(kGroundLayer), true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        physics.SetSettings({.groundHeight = c.groundHeight, .groundMask = c.groundMask});
        top.SetTrigger(c.platformIsTrigger);
        Rigidbody& coin = Coin(Vec3(c.x, 6, 0));
        Steps(250);
        EXPECT_NEAR(coin.transform().position().y, c.restHeight + kCoinRadius, 1e-4f) << c.what;
        EXPECT_EQ(coin.velocity, Vec3(0)) << c.what;
        // Each case drops its own coin; the old one is removed first so that it cannot get in the
        // way of the next.
        scene.Destroy(coin.gameObject());
        scene.FlushDestroyed();
    }
}

TEST_F(PhysicsBody, KinematicBodyIsLeftToCodeAndStartsAtRestWhenFreed) {
    Rigidbody& coin = Coin(Vec3(0, 5, 0));
    coin.AddForce(Vec3(3, 4, 0), ForceMode::kVelocityChange);
    Steps(10);
    coin.SetKinematic(true);
    const Vec3 frozen = coin.transform().position();
    Steps(50);
    EXPECT_EQ(coin.transform().position(), frozen);
    EXPECT_EQ(coin.velocity, Vec3(0));

    coin.transform().SetPosition(Vec3(7, 2, 7));  // a tween carries it now
    // A push on a kinematic body is discarded, not saved up: it would otherwise show in the
    // velocity checked after the body is freed.
    coin.AddForce(Vec3(0, 100, 0), ForceMode::kImpulse);
    Steps(10);
    EXPECT_EQ(coin.transform().position(), Vec3(7, 2, 7));

    coin.SetKinematic(false);
    Steps(1);
    EXPECT_FLOAT_EQ(coin.velocity.y, -9.81f * 0.02f);  // from rest: only one step of gravity
    // The sideways speed of 3 from before the freeze does not come back either.
    EXPECT_EQ(coin.velocity.x, 0.0f);
}

TEST_F(PhysicsBody, ForcesAndTorquesFollowTheirModes) {
    struct Case {
        ForceMode mode;
        Vec3 velocityAfterOneStep;  // mass 2, a push of (4, 0, 0)
    };
    // With mass 2 and a push of 4, a force gives 4 / 2 * 0.02 = 0.04, an impulse 4 / 2 = 2, and a
    // velocity change the full 4, whatever the mass.
    const Case cases[] = {
        {ForceMode::kForce, Vec3(4.0f / 2.0f * 0.02f, 0, 0)},
        {ForceMode::kImpulse, Vec3(2, 0, 0)},
        {ForceMode::kVelocityChange, Vec3(4, 0, 0)},
    };
    for (const Case& c : cases) {
        Rigidbody& body = Coin(Vec3(0, 10, 0));
        body.mass = 2.0f;
        // Without gravity and angular drag, the push is the only thing that changes the
        // velocities, so they can be compared exactly.
        body.useGravity = false;
        body.angularDrag = 0.0f;
        body.AddForce(Vec3(4, 0, 0), c.mode);
        body.AddTorque(Vec3(0, 4, 0), c.mode);
        Steps(1);
        EXPECT_EQ(body.velocity, c.velocityAfterOneStep) << static_cast<int>(c.mode);
        // The spin has the same number as the speed, so torque is divided by the mass itself; the
        // collider's radius plays no part.
        EXPECT_EQ(body.angularVelocity, Vec3(0, c.velocityAfterOneStep.x, 0)) << static_cast<int>(c.mode);
        Steps(1);
        EXPECT_EQ(body.velocity, c.velocityAfterOneStep) << "a force lasts one step";
        scene.Destroy(body.gameObject());
    }

    // A quarter turn a second about y, for two seconds, turns the coin's forward from +z to -z.
    Rigidbody& spinner = Coin(Vec3(0, 10, 0));
    spinner.useGravity = false;
    spinner.angularDrag = 0.0f;
    // acos(-1) is pi, so this is pi / 2 radians a second. The 100 steps of 0.02 seconds add up to
    // pi, a half turn made in steps of 1.8 degrees.
    spinner.AddTorque(Vec3(0, std::acos(-1.0f) / 2.0f, 0), ForceMode::kVelocityChange);
    Steps(100);
    EXPECT_NEAR(glm::distance(spinner.transform().forward(), Vec3(0, 0, -1)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
