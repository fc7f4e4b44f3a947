// The gain feedback of a harvest and an unloading: flying pieces and labels from their pools,
// capped per event, that go back to their pools when they have shown what was counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/FeedbackSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/FeedbackManager.h"
#include "game/economy/PoolReference.h"
#include "game/economy/ResourceUnit.h"
#include "game/economy/SimpleFeedback.h"

namespace game {
namespace {

// The engine is declared before the runner because the runner is built on a reference to it and
// must go first at destruction. The scene owns the villager; the fixture keeps a plain pointer,
// valid as long as the engine lives.
class FeedbackTest : public ::testing::Test {
protected:
    // The feedback scene has to exist before a test body runs, since feedback() and pools()
    // dereference the static instances. The villager stands away from the origin, so a piece that
    // stayed where it burst cannot pass for one that arrived.
    void SetUp() override {
        content::BuildFeedback(engine.scene());
        villager = &engine.scene().CreateGameObject("Villager").transform();
        villager->SetPosition(engine::Vec3(2.0f, 0.0f, 1.0f));
        runner.RunFrames(1);
    }
    FeedbackManager& feedback() { return *FeedbackManager::Instance; }
    PoolReference& pools() { return *PoolReference::Instance; }

    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    engine::Transform* villager = nullptr;
};

// The piece count follows the amount between two bounds: -3 and 0 give no piece, 7 gives 7, and 50
// stops at 20. The stone pool is checked as well, so a piece drawn from the wrong pool would show.
TEST_F(FeedbackTest, PiecesAreCappedPerEventAndNegativeCountsShowNothing) {
    const engine::Vec3 tree(0.0f, 3.0f, 0.0f);
    const struct {
        int amount;
        std::size_t pieces;
    } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {7, 7}, {50, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        feedback().ResourceUnitHarvestFeedback(ResourceTypeEnum::Wood, c.amount, *villager, tree);
        EXPECT_EQ(pools().woodUnitPool->activeCount(), c.pieces);
        EXPECT_EQ(pools().stoneUnitPool->activeCount(), 0u);
        // One second outlasts a piece's whole flight. The wood pool is therefore empty again when
        // the next row starts, and that row's count is its own.
        runner.RunFor(1.0);
        EXPECT_EQ(pools().woodUnitPool->activeCount(), 0u) << "every piece went back to its pool";
    }
    // Unloading goes through the same cap of 20. The villager serves as both ends of the flight
    // because only the count matters here.
    feedback().ResourceUnitOffloading(ResourceTypeEnum::Stone, 50, *villager, *villager);
    EXPECT_EQ(pools().stoneUnitPool->activeCount(), 20u);
}

TEST_F(FeedbackTest, AHarvestPieceBurstsSpinsEasingToHalfAndEndsOnTheVillager) {
    feedback().ResourceUnitHarvestFeedback(ResourceTypeEnum::Stone, 1, *villager,
                                           engine::Vec3(0.0f, 3.0f, 0.0f));
    engine::GameObject* piece = nullptr;
    // An amount of 1 puts a single piece in flight, and FindAll passes over the inactive objects
    // waiting in a pool, so the loop ends on that piece.
    for (ResourceUnit* unit : engine.scene().FindAll<ResourceUnit>())
        piece = &unit->gameObject();
    ASSERT_NE(piece, nullptr);
    const ResourceUnit& unit = *piece->GetComponent<ResourceUnit>();
    // The starting spin is drawn from 10 to 12, so the later check compares with this piece's own
    // value: a start of 11 must ease to 5.5.
    const float start = unit.spin().x;
    EXPECT_GE(start, 10.0f);
    EXPECT_LE(start, 12.0f);
    // The extra 0.02 s is a little more than one frame at 60 per second, so the jump is over when
    // the spin is read.
    runner.RunFor(ResourceUnit::kJumpSeconds + 0.02);
    EXPECT_NEAR(unit.spin().x, start * 0.5f, 0.05f);
    // Together with the 0.02 s above, this stops 0.03 s before the arrival ends: the piece is
    // close and small but still active. The 0.1 s that follows carries it past the end and into
    // its pool.
    runner.RunFor(ResourceUnit::kArriveSeconds - 0.05);
    EXPECT_LT(glm::length(piece->transform().position() - villager->position()), 0.5f);
    EXPECT_LT(piece->transform().localScale().x, 0.5f) << "shrinking as it arrives";
    runner.RunFor(0.1);
    EXPECT_FALSE(piece->activeSelf()) << "back in its pool";
}

TEST_F(FeedbackTest, AGainLabelRisesFadesAndComesBackFreshFromItsPool) {
    // Unlike the pieces, a gain of 50 takes one label from the pool, with the amount written on
    // it.
    feedback().ResourceItemHarvestFeedback(ResourceTypeEnum::Stone, 50, engine::Vec3(0.0f, 3.0f, 0.0f));
    ASSERT_EQ(pools().resourceItemPool->activeCount(), 1u);
    auto* label = engine.scene().FindFirst<ResourceItemGainFeedbackSetter>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->valueText->text(), "+50");
    EXPECT_EQ(label->iconImage->sprite, label->stoneIcon);

    // This is halfway through the fade. The label began at a height of 3, so 3.4 asks for a rise
    // of at least 0.4 by now.
    runner.RunFor(SimpleFeedback::kFadeDelay + SimpleFeedback::kFadeSeconds * 0.5);
    EXPECT_GT(label->transform().position().y, 3.4f);
    EXPECT_LT(label->canvasGroup->alpha, 0.9f);
    // Half of the fade was left, so a full fade time leaves half of it to spare.
    runner.RunFor(SimpleFeedback::kFadeSeconds);
    EXPECT_EQ(pools().resourceItemPool->activeCount(), 0u);

    // The second gain uses another resource and amount on purpose: a reused label must replace its
    // icon and text as well as restore the alpha and scale that the first showing changed.
    feedback().ResourceItemHarvestFeedback(ResourceTypeEnum::Wood, 2, engine::Vec3(0.0f, 3.0f, 0.0f));
    auto* again = engine.scene().FindFirst<ResourceItemGainFeedbackSetter>();
    ASSERT_EQ(again, label) << "the pool hands out the same label";
    EXPECT_FLOAT_EQ(again->canvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(again->transform().localScale().y, 1.0f);
    EXPECT_EQ(again->iconImage->sprite, again->woodIcon);
    EXPECT_EQ(again->valueText->text(), "+2");
}

// A pick-up's reward dropped into a reserve: each piece grows in, bursts upward for 0.15 to 0.85 s,
// falls in slowly then fast onto a metre above the reserve, shrinks and goes back to its pool.
TEST_F(FeedbackTest, ADroppedPieceGrowsBurstsUpFallsIntoTheReserveAndGoesBack) {
    engine::Transform& reserve = engine.scene().CreateGameObject("Reserve").transform();
    reserve.SetPosition(engine::Vec3(6.0f, 0.0f, -4.0f));
    const engine::Vec3 from(0.0f, 0.5f, 0.0f);
    feedback().ResourceUnitDropping(ResourceTypeEnum::Wood, 50, from, reserve);
    // The list is taken while all 20 pieces are active, because FindAll would leave out those
    // already back in the pool. The pointers stay usable, since a returned piece is deactivated
    // and not destroyed.
    const std::vector<ResourceUnit*> pieces = engine.scene().FindAll<ResourceUnit>();
    ASSERT_EQ(pools().woodUnitPool->activeCount(), 20u) << "capped as every other event";
    for (const ResourceUnit* unit : pieces)
        EXPECT_FLOAT_EQ(unit->transform().localScale().x, 0.0f) << "it pops out of nothing";
    // As above, the 0.02 s steps just past the growth, and the scale must then be exactly 1.
    runner.RunFor(ResourceUnit::kDropGrowSeconds + 0.02);
    float lowest = 1e9f;
    for (const ResourceUnit* unit : pieces) {
        EXPECT_FLOAT_EQ(unit->transform().localScale().x, 1.0f);
        // Keeping the lowest height lets one comparison speak for all 20 pieces: if that one is
        // above the start, so are the others.
        lowest = std::min(lowest, unit->transform().position().y);
        EXPECT_LE(glm::length(unit->spin()), ResourceUnit::kDropSpin);
    }
    EXPECT_GT(lowest, from.y) << "every piece bursts upward first";
    // The longest burst, the fall and the shrink: by then every piece is back.
    bool seenAtTheReserve = false;
    // The growth time has already run, so this bound, which counts from the longest burst of 0.85
    // s, covers the slowest piece. The two frames after the loop absorb rounding in the added
    // steps.
    for (double t = 0.0; t < 0.85 + ResourceUnit::kDropGoToSeconds + ResourceUnit::kDropShrinkSeconds;
         t += 1.0 / 60) {
        runner.RunFrames(1);
        for (const ResourceUnit* unit : pieces) {
            // The landing is looked for frame by frame because bursts differ in length and a piece
            // shrinks away soon after it lands. Inactive pieces are skipped: one in the pool may
            // still hold its last position, which would not show a landing in progress.
            if (unit->gameObject().activeSelf() &&
                glm::length(unit->transform().position() - (reserve.position() + engine::Vec3(0, 1, 0))) <
                    0.01f)
                seenAtTheReserve = true;
        }
    }
    runner.RunFrames(2);
    EXPECT_TRUE(seenAtTheReserve) << "a piece lands a metre above the reserve";
    EXPECT_EQ(pools().woodUnitPool->activeCount(), 0u);
}

}  // namespace
}  // namespace game
