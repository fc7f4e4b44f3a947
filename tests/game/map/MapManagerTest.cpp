/*
 * Tests how a MapManager fills its rings with trees and answers questions about them. Most tests
 * add a map through the fixture, adjust its public fields and then run frames, because generation
 * starts with the next frame and settings must be in place by then. They cover the values trees
 * take from their ring, repeatable placement, slicing over frames, spacing and clearings, rings
 * skipped for the fire's level, and the lookups by position and by nearest tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/map/MapFixture.h"

namespace game {
namespace {

using Type = HarvestableObjectTypeEnum;

// Keeps spawn order, so comparing two results also compares which index each tree has.
std::vector<engine::Vec3> Positions(const MapAreaStructure& area) {
    std::vector<engine::Vec3> positions;
    for (const auto& tree : area.spawnedTrees)
        positions.push_back(tree->transform().position());
    return positions;
}

// Generates the rings one after the other in the order given, as the start of a world would.
engine::Routine GenerateInOrder(MapManager& map, std::vector<int> order) {
    // Awaiting each ring finishes it before the next begins. The order is taken by value because
    // the routine goes on after the call that made it, when a temporary list would be gone; the
    // map is held by reference and must outlive the routine.
    for (const int area : order)
        co_await map.GameGenerateTreesInArea(area);
}

class MapManagerTest : public MapTest {};

TEST_F(MapManagerTest, TreesTakeTheirRingsValuesAndAStoneKeepsItsOwn) {
    engine::GameObject& placed = engine.scene().Instantiate(
        Harvestable(Type::Stone, stone, 3, 7, 9.0f), engine::Vec3(12.0f, 0.0f, 0.0f),
        engine::kIdentityRotation, &worldRoot->transform());
    // The template's 99s match no ring: Rings gives amounts 4, 5 and 6 and times 2, 3 and 4, so a
    // tree that kept its template's values would show.
    MapManager& map = AddMap(Rings({10.0f, 20.0f, 30.0f}), Tree(3, 99, 99.0f));
    // The stone stands 12 from the origin, past radius 10 and within 20, so it is recorded under
    // area 1. Its index 5 comes from this entry, and its amount 7 stays its own.
    map.placedHarvestables.push_back(
        {engine::Handle<HarvestableObject>(placed.GetComponent<HarvestableObject>()), 5});
    runner.RunFrames(1);

    ASSERT_TRUE(map.generationCompleted());
    for (std::size_t a = 0; a < map.mapAreas.size(); ++a) {
        const MapAreaStructure& area = map.mapAreas[a];
        ASSERT_EQ(area.spawnedTrees.size(), 8u) << a;
        for (std::size_t i = 0; i < area.spawnedTrees.size(); ++i) {
            const HarvestableObject& tree = *area.spawnedTrees[i];
            EXPECT_EQ(tree.initialAmount, area.resourcePerTree) << a;
            EXPECT_EQ(tree.CurrentAmount(), area.resourcePerTree) << a;
            EXPECT_EQ(tree.harvestingTime, area.harvestingTimeTree) << a;
            EXPECT_EQ(tree.objectData(), (HarvestableData{Type::Tree, kWorld, static_cast<int>(a),
                                                          static_cast<int>(i), area.resourcePerTree}));
        }
    }
    const HarvestableObject& rock = *placed.GetComponent<HarvestableObject>();
    EXPECT_EQ(rock.initialAmount, 7);
    EXPECT_EQ(rock.harvestingTime, 9.0f);
    EXPECT_EQ(rock.objectData(), (HarvestableData{Type::Stone, kWorld, 1, 5, 7}));
    EXPECT_TRUE(save().progression.harvestableDataDict.empty()) << "nothing was hit yet";
}

TEST_F(MapManagerTest, EveryRingPlacesItsTreesAlikeWhateverCameBeforeAndWhereverItPaused) {
    const std::vector<float> radii = {8.0f, 14.0f, 20.0f, 26.0f, 32.0f, 38.0f, 44.0f, 50.0f};
    MapManager& first = AddMap(Rings(radii, 12), Tree());
    runner.RunFrames(1);
    ASSERT_TRUE(first.generationCompleted()) << "eight small rings fit in one frame";

    // A second map, generated backwards, giving the frame back after every tree beyond ring 5.
    MapManager& second = AddMap(Rings(radii, 12), Tree());
    second.generationTimeSlice = 0.0;
    second.StartRoutine(GenerateInOrder(second, {7, 6, 3, 0, 5, 1, 4, 2}));
    const std::uint64_t start = engine.clock().frameCount();
    // Rings 6 and 7 hold 24 trees at a frame each, which 30 frames cover with a few to spare.
    runner.RunFrames(30);
    EXPECT_EQ(second.mapAreas[6].spawnedTrees.size(), 12u);
    EXPECT_GE(engine.clock().frameCount() - start, 24u) << "rings 6 and 7 took a frame per tree";

    for (std::size_t a = 0; a < radii.size(); ++a) {
        // The comparison is exact. A random sequence shared between rings would give other
        // positions in the shuffled order, so each ring's placement has to depend on the ring
        // alone.
        EXPECT_EQ(Positions(second.mapAreas[a]), Positions(first.mapAreas[a])) << "ring " << a;
    }
}

TEST_F(MapManagerTest, RingsUpToFiveAreGeneratedWithoutGivingTheFrameBack) {
    MapManager& map = AddMap(Rings({8.0f, 14.0f, 20.0f, 26.0f, 32.0f, 38.0f, 44.0f}, 12), Tree());
    // A slice of zero is used up at once, so generation pauses wherever it is allowed to. Only
    // ring 6 is beyond the limit here, hence its single tree after the first frame.
    map.generationTimeSlice = 0.0;
    runner.RunFrames(1);
    for (std::size_t a = 0; a <= 5; ++a)
        EXPECT_EQ(map.mapAreas[a].spawnedTrees.size(), 12u) << a;
    EXPECT_EQ(map.mapAreas[6].spawnedTrees.size(), 1u);
    EXPECT_FALSE(map.generationCompleted());
    runner.RunFrames(12);  // a frame after each of its other trees, and one after its last
    EXPECT_EQ(map.mapAreas[6].spawnedTrees.size(), 12u);
    EXPECT_TRUE(map.generationCompleted());
}

TEST_F(MapManagerTest, FourTreesStandAQuarterTurnApart) {
    MapManager& map = AddMap(Rings({10.0f}, 4), Tree());
    runner.RunFrames(1);
    const std::vector<engine::Vec3> trees = Positions(map.mapAreas[0]);
    ASSERT_EQ(trees.size(), 4u);
    // Angles are taken relative to the first tree, because the ring's own starting direction is
    // arbitrary.
    const float start = std::atan2(trees[0].x, trees[0].z);
    for (std::size_t i = 0; i < trees.size(); ++i) {
        // The remainder folds angles into half a turn either way. For i = 3 the turn may come out
        // as minus a quarter; subtracting three quarters leaves minus a full turn, which the
        // second remainder folds to 0.
        const float turn =
            std::remainder(std::atan2(trees[i].x, trees[i].z) - start, 2.0f * glm::pi<float>());
        EXPECT_NEAR(
            std::remainder(turn - static_cast<float>(i) * glm::half_pi<float>(), 2.0f * glm::pi<float>()),
            0.0f, 1e-4f)
            << i;
        const float radius = glm::length(trees[i]);
        EXPECT_GE(radius, 0.0f);
        EXPECT_LE(radius, 10.0f - MapAreaStructure::kEdgeMargin);
        EXPECT_EQ(trees[i].y, 0.0f);
    }
}

TEST_F(MapManagerTest, TreesOfARingKeepTheirSpacingAndACrowdedRingKeepsFewer) {
    // Placement gives up after a limited number of attempts, so a ring can end with fewer trees
    // than its treeCount. Code that walks a ring has to go by the size of spawnedTrees.
    MapManager& map = AddMap(Rings({4.0f, 12.0f}, 60), Tree());
    runner.RunFrames(1);
    const std::vector<engine::Vec3> crowded = Positions(map.mapAreas[0]);
    EXPECT_LT(crowded.size(), 60u) << "900 attempts cannot fit 60 trees in a disc of 2.5";
    EXPECT_GT(crowded.size(), 0u);
    EXPECT_EQ(map.mapAreas[1].spawnedTrees.size(), 60u);
    for (std::size_t a = 0; a < map.mapAreas.size(); ++a) {
        const std::vector<engine::Vec3> trees = Positions(map.mapAreas[a]);
        for (std::size_t i = 0; i < trees.size(); ++i) {
            // Starting at i + 1 visits each pair once, 1770 pairs for 60 trees. Spacing is checked
            // within a ring, not between rings.
            for (std::size_t j = i + 1; j < trees.size(); ++j) {
                ASSERT_GE(glm::distance(trees[i], trees[j]), MapAreaStructure::kTreeSpacing) << a;
            }
        }
    }
}

TEST_F(MapManagerTest, ClearingsStayFreeOfTreesAndTheRingStillGetsThemAll) {
    MapManager& map = AddMap(Rings({12.0f}, 12), Tree());
    // The fire's clearing, and a site whose clearing covers whole directions from the fire's
    // edge to the ring's: a direction tried again and again there would use up every attempt.
    map.treeClearings = {{engine::Vec3(0.0f), 4.0f}, {engine::Vec3(7.0f, 0.0f, 0.0f), 5.0f}};
    // Along +x the fire's clearing reaches 4 and the site's covers 2 to 12, so no spot on that
    // line is free out to the ring's edge.
    runner.RunFrames(1);
    const std::vector<engine::Vec3> trees = Positions(map.mapAreas[0]);
    EXPECT_EQ(trees.size(), 12u);
    for (const engine::Vec3& tree : trees) {
        EXPECT_GE(glm::length(tree), 4.0f);
        EXPECT_GE(glm::distance(tree, engine::Vec3(7.0f, 0.0f, 0.0f)), 5.0f);
        // Ties the map's own query to the distances checked above, which are worked out without
        // it.
        EXPECT_FALSE(map.InTreeClearing(tree));
    }
}

TEST_F(MapManagerTest, RingsTheFireHasPassedStayBareAndObstaclesWaitForTheWholeMap) {
    fire.level = 2;
    MapManager& map = AddMap(Rings({8.0f, 14.0f, 20.0f, 26.0f, 32.0f, 38.0f, 44.0f}, 12), Tree());
    int completions = 0;
    // Starts true and can only be cleared, so a single obstacle found enabled during the callback
    // is enough to fail the check below.
    bool obstaclesOffUntilThen = true;
    map.OnGenerationCompleted.Subscribe([&] {
        ++completions;
        for (const MapAreaStructure& area : map.mapAreas) {
            for (const auto& tree : area.spawnedTrees)
                obstaclesOffUntilThen &= !tree->myNavigationObstacle->enabled();
        }
    });
    runner.RunFor(1.0);

    ASSERT_EQ(completions, 1);
    EXPECT_TRUE(map.mapAreas[0].spawnedTrees.empty());
    EXPECT_TRUE(map.mapAreas[1].spawnedTrees.empty());
    for (std::size_t a = 2; a < map.mapAreas.size(); ++a)
        EXPECT_EQ(map.mapAreas[a].spawnedTrees.size(), 12u) << a;
    // A skipped ring gets no container either, not just no trees.
    EXPECT_EQ(engine.scene().FindByName("TreeContainer_1"), nullptr);
    EXPECT_TRUE(obstaclesOffUntilThen);
    EXPECT_TRUE(map.mapAreas[4].spawnedTrees[3]->myNavigationObstacle->enabled());
}

TEST_F(MapManagerTest, RingContainersAreNamedByIndexAndAnExistingOneIsReused) {
    // Created at the top of the scene rather than under the parent set below, so the reuse has to
    // go by name and not by place in the hierarchy.
    engine::GameObject& existing = engine.scene().CreateGameObject("TreeContainer_1");
    MapManager& map = AddMap(Rings({10.0f, 20.0f}), Tree());
    engine::GameObject& parent = engine.scene().CreateGameObject("Trees");
    map.treeTemplateParentTransform = engine::Handle<engine::GameObject>(parent);
    runner.RunFrames(1);

    EXPECT_EQ(map.mapAreas[1].TreeContainer(), &existing);
    engine::GameObject* made = map.mapAreas[0].TreeContainer();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "TreeContainer_0");
    EXPECT_EQ(made->transform().parent(), &parent.transform());
    EXPECT_EQ(map.mapAreas[0].spawnedTrees[0]->transform().parent(), &made->transform());
}

TEST_F(MapManagerTest, APointBelongsToTheFirstRingThatReachesIt) {
    // Limits are inclusive and height counts: (6, 8, 0) is exactly 10 away and belongs to ring 0,
    // (12, 16, 0) exactly 20 away and belongs to ring 1. Points beyond the last ring, such as z =
    // 35, also give 0, so a caller cannot tell them from points in ring 0.
    const struct {
        engine::Vec3 point;
        int area;
    } cases[] = {
        {{15.0f, 0.0f, 0.0f}, 1},  {{0.0f, 0.0f, 35.0f}, 0},  {{0.0f, 0.0f, 0.0f}, 0},
        {{10.0f, 0.0f, 0.0f}, 0},  {{0.0f, 0.0f, -25.0f}, 2}, {{6.0f, 8.0f, 0.0f}, 0},
        {{12.0f, 16.0f, 0.0f}, 1}, {{30.0f, 0.1f, 0.0f}, 0},
    };
    MapManager& map = AddMap(Rings({10.0f, 20.0f, 30.0f}), Tree());
    // No frame has run, so the lookup works from the radii alone, before a single tree exists.
    for (const auto& one : cases) {
        EXPECT_EQ(map.GetIndexOfAreaForPosition(one.point), one.area)
            << one.point.x << ", " << one.point.y << ", " << one.point.z;
    }
}

// Offers a pickaxe but no axe, so it is the missing axe that rules the trees out.
class NoAxe : public ToolsPort {
public:
    bool HasAxeAvailable() const override { return false; }
    bool HasPickaxeAvailable() const override { return true; }
};

TEST_F(MapManagerTest, ClosestTreeIsTheNearestInsideTheFire) {
    fire.radius = 14.0f;
    MapManager& map = AddMap(Rings({10.0f, 20.0f, 30.0f}, 12), Tree());
    runner.RunFrames(1);

    // The point lies outside every ring and at least 26 from anything within the fire's radius of
    // 14, so trees beyond the fire can be nearer and must still be passed over.
    const engine::Vec3 from(0.0f, 0.0f, 40.0f);
    const HarvestableObject* closest = map.GetClosestHarvestableObject(from);
    ASSERT_NE(closest, nullptr);
    EXPECT_TRUE(fire.InFireRadius(closest->transform().position()));
    for (const MapAreaStructure& area : map.mapAreas) {
        for (const auto& tree : area.spawnedTrees) {
            const engine::Vec3 at = tree->transform().position();
            if (fire.InFireRadius(at)) {
                EXPECT_GE(glm::distance(at, from), glm::distance(closest->transform().position(), from));
            }
        }
    }
    NoAxe noAxe;
    // The searches above ran with no tools set and still found a tree; a port that reports no axe
    // turns the same search into null.
    map.tools = &noAxe;
    EXPECT_EQ(map.GetClosestHarvestableObject(from), nullptr);
}

}  // namespace
}  // namespace game
