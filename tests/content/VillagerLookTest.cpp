#include <gtest/gtest.h>

#include "content/VillagerLook.h"
#include "content/WorldLook.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagersManager.h"
#include "tests/support/GameHarness.h"

namespace content {
namespace {

TEST(VillagerPoseTest, TheBlowLandsOnTheHitTimeAfterAWindUpOverTheHead) {
    for (const float hit : {0.4f, 0.6f, 0.25f}) {
        SCOPED_TRACE(hit);
        EXPECT_FLOAT_EQ(StrokePose(hit, hit).rightArm, VillagerBodyAnimation::kStrikeAngle);
        // Most raised shortly before the blow, and nowhere near the strike then.
        float highest = 0.0f;
        double highestAt = 0.0;
        for (double t = 0.0; t <= 1.0; t += 0.01) {
            if (StrokePose(t, hit).rightArm < highest) {
                highest = StrokePose(t, hit).rightArm;
                highestAt = t;
            }
        }
        EXPECT_LT(highest, -180.0f) << "the tool goes over the head";
        EXPECT_LT(highestAt, hit);
        // Fastest just before the blow: the last hundredth covers more than any earlier one.
        const float last = StrokePose(hit, hit).rightArm - StrokePose(hit - 0.01, hit).rightArm;
        for (double t = 0.01; t < hit - 0.011; t += 0.01) {
            EXPECT_LT(std::abs(StrokePose(t, hit).rightArm - StrokePose(t - 0.01, hit).rightArm),
                      std::abs(last));
        }
        // A stroke ends where the next begins, so repeated strokes do not jump.
        EXPECT_NEAR(StrokePose(1.0, hit).rightArm, StrokePose(0.0, hit).rightArm, 1e-4f);
    }
}

TEST(VillagerPoseTest, AStrideSwingsOppositeLimbsAsFarAsTheVelocityGoes) {
    const VillagerPose full = WalkPose(0.25, 1.0f);  // a quarter through: the widest step
    EXPECT_NEAR(full.leftLeg, -full.rightLeg, 1e-4f);
    EXPECT_LT(full.leftLeg * full.leftArm, 0.0f) << "each arm swings against the leg on its side";
    EXPECT_GT(std::abs(full.leftLeg), 30.0f);
    EXPECT_NEAR(WalkPose(0.25, 0.5f).leftLeg, full.leftLeg * 0.5f, 1e-4f);
    EXPECT_NEAR(WalkPose(0.25, 0.0f).leftLeg, 0.0f, 1e-4f) << "standing still, no stride";
    EXPECT_NEAR(WalkPose(1.25, 1.0f).leftLeg, full.leftLeg, 1e-4f) << "one stride per pass";
}

// In the running game: on the frame a stroke's unit reaches the villager, its arm is at the blow.
TEST(VillagerBodyAnimationTest, TheArmIsAtTheBlowOnTheFrameTheHitCounts) {
    testing_support::GameHarness game;
    game.scene().CreateGameObject("WorldLook").AddComponent<WorldLook>();
    game.RunFor(0.5);
    game::Villager& villager = *game::VillagersManager::Current()->Villagers().front();
    const auto* body = villager.gameObject().GetComponentInChildren<VillagerBodyAnimation>();
    ASSERT_NE(body, nullptr);
    const game::ResourceDataInventorySO& wood = *villager.myResourcesDataInventorySos.front();
    int hits = 0;
    for (int frame = 0; frame < 60 * 40 && hits < 3; ++frame) {
        const int before = wood.GetInventoryCount();
        game.RunFrames(1);
        if (wood.GetInventoryCount() == before + 1) {
            ++hits;
            EXPECT_NEAR(body->shown().rightArm, VillagerBodyAnimation::kStrikeAngle, 6.0f) << "hit " << hits;
        }
    }
    EXPECT_EQ(hits, 3);
}

}  // namespace
}  // namespace content
