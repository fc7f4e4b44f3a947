// The spot under a dragged card, over two trees of world 1: what it counts, the time it promises,
// and the glow on what it counted.
#include <gtest/gtest.h>

#include <vector>

#include "content/WorldLook.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/map/HarvestableObject.h"
#include "game/map/MapManager.h"
#include "game/map/NavigationSpotIndicator.h"
#include "game/villagers/CharacterDirector.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using engine::Vec3;

// A villager that strokes in 1.5 s and is 3.2 s away from anywhere.
struct SteadyVillager : SpotVillagerPort {
    // Fixed times, the same for any tree and any place, make the promised seconds a plain sum the
    // test can work out from the trees' amounts.
    float StrokeSeconds(const HarvestableObject&) const override { return 1.5f; }
    float WalkingSeconds(const Vec3&) const override { return 3.2f; }
};

// One more villager already at work on a tree.
struct Harvester : HarvestingVillager {
    // Answers yes for whichever tree it is asked about, so linking it to a tree is enough to make
    // that tree count as shared.
    bool IsThisObjectBeingHarvested(const HarvestableObject&) const override { return true; }
    void HarvestableObjectUnlink(HarvestableObject&) override {}
};

class SpotIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Added by hand before the first frames run, so the look is in the scene when the world
        // starts.
        game.scene().CreateGameObject("WorldLook").AddComponent<content::WorldLook>();
        game.RunFor(1.5);
        spot = game.scene().FindFirst<CharacterDirector>()->TargetSpotObject();
        indicator = spot->GetComponent<NavigationSpotIndicator>();
        // The indicator asks this villager for its stroke and walking times, so the estimate rests
        // on the fixed values above and not on a real character.
        indicator->SetCurrentVillager(&villager);
    }

    // Two full trees of the lit ring with no other harvestable near them; the spot between them
    // reaches both and nothing else.
    bool FindPair() {
        // First gathers the trees that are inside the fire's radius and still hold their full
        // amount, then takes the first pair that passes. The pair is looked up rather than named,
        // so the test does not depend on particular positions on the map. False means no pair
        // fits.
        std::vector<HarvestableObject*> lit;
        for (HarvestableObject* tree : game.scene().FindAll<HarvestableObject>()) {
            if (MapManager::Instance->InFireRadius(tree->transform().position()) &&
                tree->CurrentAmount() == tree->initialAmount)
                lit.push_back(tree);
        }
        for (HarvestableObject* a : lit) {
            for (HarvestableObject* b : lit) {
                if (a == b)
                    continue;
                const Vec3 middle = (a->transform().position() + b->transform().position()) * 0.5f;
                const float half = glm::distance(a->transform().position(), middle);
                // Limits the pair to 3.6 apart, so the spot between them stays small.
                if (half > 1.8f)
                    continue;
                bool alone = true;
                // Looks at every harvestable the search returns, not just the lit trees, because a
                // stone or a dark tree inside the spot would upset the counts too.
                for (HarvestableObject* other : game.scene().FindAll<HarvestableObject>())
                    alone &= other == a || other == b ||
                             glm::distance(other->transform().position(), middle) > half + 2.5f;
                if (alone) {
                    first = a;
                    second = b;
                    centre = middle;
                    // Just enough to reach both trees. For two trees 3 apart, half is 1.5 and the
                    // radius 1.7, while any other harvestable is more than 4 from the middle,
                    // which leaves at least 2.3 to spare.
                    radius = half + 0.2f;
                    return true;
                }
            }
        }
        return false;
    }

    // Moves the spot before switching it on, so it does not start at its old place, then runs 0.3
    // s for the indicator to count. Called again on an active spot it is simply a move.
    void Show(const Vec3& at) {
        spot->transform().SetPosition(at);
        spot->SetActive(true);
        game.RunFor(0.3);
    }

    testing_support::GameHarness game;
    engine::GameObject* spot = nullptr;
    NavigationSpotIndicator* indicator = nullptr;
    SteadyVillager villager;
    Harvester harvester;
    HarvestableObject* first = nullptr;
    HarvestableObject* second = nullptr;
    Vec3 centre{0.0f};
    float radius = 0.0f;
};

TEST_F(SpotIndicatorTest, CountsTheTreesInReachAndEstimatesWalkAndWorkShared) {
    ASSERT_TRUE(FindPair());
    // Set before the spot is shown, so its first count already uses the fitted radius.
    indicator->radius = radius;
    first->AddVillagerLink(harvester);  // the dragged villager would share this one
    Show(centre);
    EXPECT_TRUE(indicator->IsActive());
    const int a = first->CurrentAmount();
    const int b = second->CurrentAmount();
    EXPECT_EQ(indicator->WoodCount(), a + b);
    EXPECT_EQ(indicator->StoneCount(), 0);
    // The shared tree's seconds are cut to a whole number and then halved by integer division; the
    // other tree counts in full, and the walk is added before rounding up. With 10 units in each:
    // 15 / 2 gives 7, plus 15 plus 3.2 is 25.2, shown as 26s.
    const int expected = static_cast<int>(std::ceil(static_cast<int>(1.5f * static_cast<float>(a)) / 2 +
                                                    static_cast<int>(1.5f * static_cast<float>(b)) + 3.2f));
    EXPECT_EQ(indicator->EstimatedSeconds(), expected);
    EXPECT_EQ(indicator->timerCountText->text(), std::to_string(expected) + "s");
    EXPECT_TRUE(indicator->resourceInfoCanvas->activeSelf());
    EXPECT_TRUE(indicator->woodCanvas->gameObject().activeSelf());
    EXPECT_FALSE(indicator->stoneCanvas->gameObject().activeSelf()) << "no Stone: its count is hidden";
    EXPECT_EQ(indicator->targetSpotRenderer->color, indicator->target_Selected_Color);

    // The counted trees glow; the glow goes once the spot moves on.
    EXPECT_NEAR(first->rimStrength(), NavigationSpotIndicator::kRimGlow, 1e-3f);
    // Taken as the value to compare with, since what matters is that another half second in reach
    // does not raise it.
    const std::size_t engaged = indicator->GlowingCount();
    game.RunFor(0.5);
    EXPECT_EQ(indicator->GlowingCount(), engaged) << "each glows once however long it stays in reach";
    // Undoes the link made at the start, once the estimate that needed it has been checked.
    first->RemoveVillagerLink(harvester);

    Show(Vec3(0.0f, 0.0f, 1.0f));  // by the fire, where no tree grows
    EXPECT_FALSE(indicator->IsActive());
    EXPECT_FALSE(indicator->resourceInfoCanvas->activeSelf());
    EXPECT_EQ(indicator->GlowingCount(), 0u);
    // The glow must come off the tree itself, not just off the indicator's own list, so both are
    // checked.
    EXPECT_NEAR(first->rimStrength(), 0.0f, 1e-3f);
    EXPECT_EQ(indicator->targetSpotRenderer->color, indicator->target_Nothing_Color);
}

TEST_F(SpotIndicatorTest, TreesBeyondTheFireAreNeitherCountedNorLit) {
    HarvestableObject* dark = nullptr;
    // Any harvestable outside the fire's radius will do, so the search stops at the first.
    for (HarvestableObject* tree : game.scene().FindAll<HarvestableObject>()) {
        if (!MapManager::Instance->InFireRadius(tree->transform().position())) {
            dark = tree;
            break;
        }
    }
    ASSERT_NE(dark, nullptr);
    // Small enough that the spot, placed right on the tree, overlaps that one alone.
    indicator->radius = 0.5f;
    Show(dark->transform().position());
    // The tree is still overlapped, and that is what separates this case from an empty spot: it
    // adds nothing to the counts or the glow, but the spot takes its out-of-area colour instead of
    // the colour for nothing.
    EXPECT_EQ(indicator->OverlapCount(), 1);
    EXPECT_EQ(indicator->WoodCount() + indicator->StoneCount(), 0);
    EXPECT_EQ(indicator->GlowingCount(), 0u);
    EXPECT_EQ(indicator->targetSpotRenderer->color, indicator->target_OutOfArea_Color);
}

}  // namespace
}  // namespace game
