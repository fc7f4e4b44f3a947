/*
 * Tests of navigation as a whole: a surface builds a mesh from its ground, obstacles carve holes
 * in it, and agents walk over it as the engine steps. Obstacle changes don't reach the mesh at
 * once. A test either calls FlushObstacles to carve them straight away or runs the engine past the
 * surface's batch time. Paths, ray casts and nearest points are then asked of the surface
 * directly, while agents need frames to run before they get a path and move. Distances are in
 * metres on the xz plane, and the tolerances leave room for the mesh's limited resolution.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"

namespace engine {
namespace {

// Distance over the ground, leaving height out, so that a mesh lying slightly above or below the
// tested point doesn't count as an offset.
float Flat(const Vec3& a, const Vec3& b) {
    return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
}

// A square field of `half` metres either way around the origin, built and ticking.
class NavigationTest : public ::testing::Test {
protected:
    NavSurface& Field(float half) {
        NavSurface& surface = scene.CreateGameObject("Ground").AddComponent<NavSurface>();
        surface.groundBoxes.push_back({Vec3(0.0f), Vec3(half, 0.0f, half)});
        // An expectation and not an assertion: a fatal gtest assertion returns without a value,
        // which doesn't compile in a function that returns one.
        EXPECT_TRUE(surface.Rebuild());
        return surface;
    }
    NavAgent& Agent(const Vec3& at, float speed = 3.5f) {
        GameObject& object = scene.CreateGameObject("Villager");
        // Placed before the component is added, so the agent starts out on the mesh at this point
        // and not at the origin.
        object.transform().SetPosition(at);
        NavAgent& agent = object.AddComponent<NavAgent>();
        agent.speed = speed;
        return agent;
    }
    // A wall along x through z = 0, `length` long, centred on x = `centreX`.
    NavObstacle& Wall(float length, float centreX = 0.0f) {
        GameObject& object = scene.CreateGameObject("Wall");
        object.transform().SetPosition(Vec3(centreX, 1.0f, 0.0f));
        NavObstacle& wall = object.AddComponent<NavObstacle>();
        wall.shape = NavObstacle::Shape::kBox;
        // The size is the full extent: a length of 10 reaches from x = -5 to 5 about the centre.
        // With a height of 2 and the centre at y = 1 it stands on the ground, and it is 0.2 thick
        // to either side of z = 0.
        wall.size = Vec3(length, 2.0f, 0.4f);
        // Shape and size were set after the component was added, so the obstacle has to be told to
        // take them up.
        wall.Refresh();
        return wall;
    }
    // Runs until the agent has neither a path nor one on the way. Both are needed: just after an
    // order the path is still pending, and hasPath alone could look like an arrival. It says
    // nothing about where the agent stopped, so callers check the position as well.
    bool RunUntilArrived(const NavAgent& agent, double maxSeconds) {
        return runner.RunUntil([&] { return !agent.pathPending() && !agent.hasPath(); }, maxSeconds);
    }

    // The order of these three matters: the scene reference and the runner are both initialised
    // from the engine.
    Engine engine;
    Scene& scene = engine.scene();
    HeadlessRunner runner{engine};
};

TEST_F(NavigationTest, PathBendsAroundAnObstacleAndKeepsAnAgentsRadiusClear) {
    NavSurface& surface = Field(10.0f);
    Wall(10.0f);
    surface.FlushObstacles();

    const auto path = surface.FindPath(Vec3(0, 0, -5), Vec3(0, 0, 5));
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(path->complete);
    // Start, end and at least one bend between them; two corners would be a straight line through
    // the wall.
    ASSERT_GE(path->corners.size(), 3u);
    // The straight way is 10 long. Passing the wall's end at |x| = 5.5 takes at least 2 * sqrt(5^2
    // + 5.5^2), about 14.9.
    EXPECT_GT(path->length(), 10.5f);
    // Wall ends at |x| = 5; the mesh stays an agent radius (0.5) away from it.
    for (const Vec3& corner : path->corners) {
        // 0.7 is half the wall's thickness, 0.2, plus the agent radius, 0.5. Corners within that
        // strip are those beside the wall, and 5.4 allows 0.1 of slack from the ideal 5.5.
        if (std::abs(corner.z) < 0.7f) {
            EXPECT_GE(std::abs(corner.x), 5.4f) << corner.x << ", " << corner.z;
        }
    }
    EXPECT_NEAR(path->corners.back().z, 5.0f, 0.05f);

    NavRaycastHit hit;
    EXPECT_TRUE(surface.Raycast(Vec3(0, 0, -5), Vec3(0, 0, 5), hit));
    // The ray stops at the edge of the carved strip and not at the wall itself: -0.2 - 0.5 = -0.7,
    // which is 4.3 from the start at z = -5.
    EXPECT_NEAR(hit.position.z, -0.7f, 0.3f);
    EXPECT_NEAR(hit.distance, 4.3f, 0.3f);
    // At x = -8 the way past the wall is free. Raycast then returns false but still fills in the
    // distance, here the full 10.
    EXPECT_FALSE(surface.Raycast(Vec3(-8, 0, -5), Vec3(-8, 0, 5), hit));
    EXPECT_NEAR(hit.distance, 10.0f, 0.01f);
}

TEST_F(NavigationTest, ObstaclesCarveWhereTheirTransformPutsThem) {
    NavSurface& surface = Field(10.0f);
    // A wall turned 45 degrees runs from (-x, +z) to (+x, -z); a scaled post is wider.
    NavObstacle& wall = Wall(8.0f);
    wall.transform().SetEulerAngles(Vec3(0, 45, 0));
    wall.Refresh();
    GameObject& post = scene.CreateGameObject("Post");
    post.transform().SetPosition(Vec3(-5, 0, -5));
    post.transform().SetLocalScale(Vec3(2.0f));
    post.AddComponent<NavObstacle>().radius = 0.5f;
    surface.FlushObstacles();

    struct Case {
        Vec3 point;
        bool carved;
    };
    // The first four points lie 2.83 from the centre, less than the wall's half length of 4. Two
    // are on its turned axis and two at right angles to it, so turning the wrong way would swap
    // the results. For the post the reach is 0.5 * 2 + 0.5 = 1.5: z = -4.2 is 0.8 from its centre
    // and z = -3.3 is 1.7 away.
    const Case cases[] = {
        {{2, 0, -2}, true},
        {{-2, 0, 2}, true},
        {{2, 0, 2}, false},
        {{-2, 0, -2}, false},
        {{-5, 0, -4.2f}, true},  // inside the scaled post (radius 1, plus the
                                 // agent's 0.5)
        {{-5, 0, -3.3f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.z);
        const auto nearest = surface.NearestPoint(c.point);
        ASSERT_TRUE(nearest.has_value());
        if (c.carved) {
            // A carved point has no mesh under it, so the nearest one lies some way off; a free
            // point finds itself.
            EXPECT_GT(Flat(*nearest, c.point), 0.3f);
        } else {
            EXPECT_LT(Flat(*nearest, c.point), 0.01f);
        }
    }
}

// A generated map switches hundreds of obstacles on in one frame, more than the tile cache takes
// in one go; every one must still be carved, and every one cleared again.
TEST_F(NavigationTest, HundredsOfObstaclesSwitchedAtOnceAreAllCarved) {
    NavSurface& surface = Field(40.0f);
    std::vector<NavObstacle*> posts;
    // A grid of 20 by 20 with 4 metres between posts, from -38 to 38, so that the holes stay apart
    // and inside the field's edge at 40. The remainder gives the column and the quotient the row.
    for (int i = 0; i < 400; ++i) {
        GameObject& post = scene.CreateGameObject("Post");
        post.transform().SetPosition(Vec3(-38.0f + 4.0f * static_cast<float>(i % 20), 1.0f,
                                          -38.0f + 4.0f * static_cast<float>(i / 20)));
        posts.push_back(&post.AddComponent<NavObstacle>());
        // Switched off again at once, so that the field starts clear and all 400 come on together
        // below.
        posts.back()->SetEnabled(false);
    }
    surface.FlushObstacles();
    // Flushes first, then counts the posts whose centre is no longer on the mesh. If no nearest
    // point is found at all, the post counts as not carved.
    auto carvedCount = [&] {
        surface.FlushObstacles();
        int carved = 0;
        for (const NavObstacle* post : posts) {
            // Posts stand with their centre at y = 1; taking that off gives the point on the
            // ground below.
            const Vec3 centre = post->transform().position() - Vec3(0, 1, 0);
            const auto nearest = surface.NearestPoint(centre);
            carved += nearest && Flat(*nearest, centre) > 0.5f ? 1 : 0;
        }
        return carved;
    };
    for (NavObstacle* post : posts)
        post->SetEnabled(true);
    EXPECT_EQ(carvedCount(), 400);
    for (NavObstacle* post : posts)
        post->SetEnabled(false);
    EXPECT_EQ(carvedCount(), 0);
}

// Each switch rebuilds the tiles under it: the steps carve switches together once the oldest has
// waited the batch time, so a felled tree and its neighbour a few frames later cost one rebuild.
TEST_F(NavigationTest, TheStepsCarveSwitchesTogetherOnceTheOldestHasWaited) {
    NavSurface& surface = Field(10.0f);
    surface.obstacleBatchSeconds = 0.25;
    const Vec3 from(0, 0, -5), to(0, 0, 5);
    auto open = [&] {
        const auto path = surface.FindPath(from, to);
        return path && path->complete;
    };
    // 24 long on a field 20 wide, so once carved it leaves no way round and open() turns false.
    NavObstacle& wall = Wall(24.0f);
    // 0.2 seconds is short of the batch time of 0.25; the 0.1 that follows brings the wait to 0.3.
    // FlushObstacles must not be called in this test, as it would carve without waiting.
    runner.RunFor(0.2);
    EXPECT_TRUE(open()) << "still waiting for others";
    runner.RunFor(0.1);
    EXPECT_FALSE(open()) << "carved once the switch has waited the batch time";
    wall.SetEnabled(false);
    // Switching off waits like switching on, so this run too must be longer than the batch time.
    runner.RunFor(0.3);
    EXPECT_TRUE(open());
}

TEST_F(NavigationTest, AFullCacheKeepsWhatItRefusedUntilRoomIsFreed) {
    NavSurface& surface = Field(10.0f);
    surface.settings.maxObstacles = 2;
    // Rebuild does nothing while the ground is unchanged, so without this small change the new
    // limit of 2 would not be used.
    surface.groundBoxes.front().halfExtents.x += 0.01f;  // a new ground: the setting is taken up
    ASSERT_TRUE(surface.Rebuild());
    std::vector<NavObstacle*> posts;
    for (int i = 0; i < 3; ++i) {
        GameObject& post = scene.CreateGameObject("Post");
        post.transform().SetPosition(Vec3(-6.0f + 6.0f * static_cast<float>(i), 1.0f, 0.0f));
        posts.push_back(&post.AddComponent<NavObstacle>());
    }
    // Unlike the helpers in other tests this one doesn't flush, because the number of flushes is
    // part of what is tested.
    auto carved = [&](const NavObstacle& post) {
        const Vec3 centre = post.transform().position() - Vec3(0, 1, 0);
        const auto nearest = surface.NearestPoint(centre);
        return nearest && Flat(*nearest, centre) > 0.5f;
    };
    surface.FlushObstacles();
    surface.FlushObstacles();  // nothing freed: the refused one keeps waiting
    EXPECT_TRUE(carved(*posts[0]) && carved(*posts[1]));
    EXPECT_FALSE(carved(*posts[2]));
    // With a limit of 2 and three posts, the third can only be carved once one of the others gives
    // up its place.
    posts[0]->SetEnabled(false);
    surface.FlushObstacles();
    EXPECT_FALSE(carved(*posts[0]));
    EXPECT_TRUE(carved(*posts[2])) << "the room freed goes to the one that waited";
}

TEST_F(NavigationTest, SwitchingAnObstacleClosesAndOpensTheWay) {
    NavSurface& surface = Field(10.0f);
    NavObstacle& wall = Wall(24.0f);  // wider than the field: no way round
    const Vec3 from(0, 0, -5), to(0, 0, 5);
    // Flushes before it asks, so each call sees the switches made just before it. A path can come
    // back and still stop short of the target, so having one isn't enough: it must also be
    // complete.
    auto complete = [&] {
        surface.FlushObstacles();
        const auto path = surface.FindPath(from, to);
        return path && path->complete;
    };
    EXPECT_FALSE(complete());

    wall.SetEnabled(false);
    EXPECT_TRUE(complete());
    EXPECT_NEAR(surface.FindPath(from, to)->length(), 10.0f, 0.05f);

    wall.SetEnabled(true);
    EXPECT_FALSE(complete());

    // Moved aside, it stops blocking once refreshed.
    wall.transform().SetPosition(Vec3(30.0f, 1.0f, 0.0f));
    // Moving the transform alone changes nothing, even after a flush: the hole stays at the old
    // place until Refresh.
    EXPECT_FALSE(complete());
    wall.Refresh();
    EXPECT_TRUE(complete());

    // An agent behind a closed wall stops at the nearest point it can reach.
    wall.transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
    wall.Refresh();
    NavAgent& agent = Agent(from);
    // The order is accepted although the target can't be reached, since the target itself is on
    // the mesh. The agent then follows the part of the way that is open.
    ASSERT_TRUE(agent.SetDestination(to));
    ASSERT_TRUE(RunUntilArrived(agent, 10.0));
    EXPECT_LT(agent.transform().position().z, -0.5f);

    // Once the wall is gone (the steps clear it after the batch wait) the same order gets it through.
    wall.SetEnabled(false);
    // The running steps do the clearing here instead of a flush, so they must cover the whole
    // batch time and a little more. Without the wait the second order would find the way still
    // closed.
    runner.RunFor(surface.obstacleBatchSeconds + 0.05);
    ASSERT_TRUE(agent.SetDestination(to));
    ASSERT_TRUE(RunUntilArrived(agent, 10.0));
    EXPECT_LT(Flat(agent.transform().position(), to), 0.05f);
}

TEST_F(NavigationTest, AgentArrivesAndStopsWithinItsStoppingDistance) {
    Field(20.0f);
    // Each distance gets an agent of its own, starting from the same place; the last one is
    // destroyed at the end of the round so that it doesn't stand in the next one's way.
    for (const float stopping : {0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(stopping);
        NavAgent& agent = Agent(Vec3(-10, 0, -10));
        agent.stoppingDistance = stopping;
        const Vec3 target(10, 0, 5);
        ASSERT_TRUE(agent.SetDestination(target));
        // SetDestination only places the order. The path is found while the engine runs, and until
        // then the remaining distance is unknown rather than 0, which would read as having
        // arrived.
        EXPECT_TRUE(agent.pathPending());
        EXPECT_EQ(agent.remainingDistance(), NavAgent::kUnknownDistance);

        runner.RunFrames(40);  // long enough to turn toward the target
        EXPECT_FALSE(agent.pathPending());
        EXPECT_TRUE(agent.hasPath());
        // The field is empty, so the path is straight and its length equals the direct distance.
        EXPECT_NEAR(agent.remainingDistance(), Flat(agent.transform().position(), target), 0.05f);
        // Turned to face where it goes.
        const Vec3 heading = glm::normalize(target - agent.transform().position());
        EXPECT_GT(glm::dot(agent.transform().forward(), heading), 0.95f);

        ASSERT_TRUE(RunUntilArrived(agent, 20.0));
        const Vec3 stop = agent.transform().position();
        // With a stopping distance of 0 an exact hit can't be expected, so the bound never goes
        // below 0.01.
        EXPECT_LE(agent.remainingDistance(), std::max(stopping, 0.01f));
        EXPECT_LE(Flat(stop, target), stopping + 0.02f);
        EXPECT_GE(Flat(stop, target), stopping - 0.3f);  // stops at the distance, not well short of it
        EXPECT_EQ(agent.velocity(), Vec3(0.0f));

        runner.RunFrames(30);
        // Half a second or so later it must still be there: an agent that has arrived may not
        // creep on or swing back.
        EXPECT_LT(Flat(agent.transform().position(), stop), 0.01f);
        scene.Destroy(agent.gameObject());
        runner.RunFrames(1);
    }
}

TEST_F(NavigationTest, SpeedStopAndResetTakeEffectOnTheNextStep) {
    Field(30.0f);
    NavAgent& agent = Agent(Vec3(-25, 0, 0), 2.0f);
    // High enough that changes of speed hardly count: reaching 2 m/s takes 2 / 50 = 0.04 seconds.
    agent.acceleration = 50.0f;
    ASSERT_TRUE(agent.SetDestination(Vec3(25, 0, 0)));
    // Runs the engine and returns how far the agent got. Calls that ignore the result let the
    // speed settle before the next one measures it. The target is 50 metres away and the whole
    // test covers less than 15, so the agent doesn't arrive in between.
    auto walked = [&](double seconds) {
        const Vec3 before = agent.transform().position();
        runner.RunFor(seconds);
        return Flat(agent.transform().position(), before);
    };
    walked(0.5);
    EXPECT_NEAR(walked(1.0), 2.0f, 0.1f);
    EXPECT_NEAR(glm::length(agent.velocity()), 2.0f, 0.05f);

    agent.speed = 4.0f;
    walked(0.2);
    EXPECT_NEAR(walked(1.0), 4.0f, 0.1f);

    agent.isStopped = true;
    walked(0.2);
    EXPECT_LT(walked(1.0), 0.01f);
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    // Stopping only pauses: the path is kept, and clearing the flag resumes it without a new
    // order. ResetPath below drops the path for good.
    EXPECT_TRUE(agent.hasPath());

    agent.isStopped = false;
    walked(0.2);
    EXPECT_NEAR(walked(1.0), 4.0f, 0.1f);

    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    // Without a path the distance is 0, not kUnknownDistance, and this holds at once, before
    // another step runs.
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    walked(0.2);
    EXPECT_LT(walked(1.0), 0.01f);
}

TEST_F(NavigationTest, RebuildOnUnchangedGroundLeavesTheMeshAndTheWalkersAsTheyAre) {
    NavSurface& surface = Field(10.0f);
    NavObstacle& wall = Wall(6.0f);
    // Walks along z = 3, well clear of the wall at z = 0, so that nothing but the rebuild could
    // change its pace.
    NavAgent& walker = Agent(Vec3(-8, 0, 3));
    ASSERT_TRUE(walker.SetDestination(Vec3(8, 0, 3)));
    runner.RunFor(1.0);
    const float pace = glm::length(walker.velocity());
    ASSERT_GT(pace, 1.0f);

    ASSERT_TRUE(surface.Rebuild());  // the fire grew, the ground did not
    // No frame runs between the two readings, so the speed must be the very same one.
    EXPECT_FLOAT_EQ(glm::length(walker.velocity()), pace) << "no standstill: nothing was rebuilt";
    EXPECT_TRUE(wall.registered());
    const auto around = surface.FindPath(Vec3(0, 0, -2), Vec3(0, 0, 2));
    ASSERT_TRUE(around.has_value());
    // Straight across it would be 4. Round the wall, at |x| = 3 + 0.5, it is at least 2 * sqrt(2^2
    // + 3.5^2), about 8.1.
    EXPECT_GT(around->length(), 6.0f) << "the wall is still carved";
}

TEST_F(NavigationTest, RebuildAfterTheGroundGrowsLetsAgentsReachFurther) {
    // The lit area: a disc scaled to its diameter.
    GameObject& lit = scene.CreateGameObject("Lit area");
    // The scale is a diameter: 12 gives a radius of 6 and 40, further down, one of 20. The target
    // at x = 15 is therefore outside at first and inside later.
    lit.transform().SetLocalScale(Vec3(12.0f, 1.0f, 12.0f));
    NavSurface& surface = scene.CreateGameObject("Ground").AddComponent<NavSurface>();
    surface.groundDiscObjects.emplace_back(lit);
    ASSERT_TRUE(surface.Rebuild());
    NavObstacle& rock = Wall(1.0f, -3.0f);
    NavAgent& walker = Agent(Vec3(0, 0, 2));
    NavAgent& explorer = Agent(Vec3(0, 0, -2));
    ASSERT_TRUE(walker.SetDestination(Vec3(4, 0, 2)));
    // A target off the mesh is refused outright, unlike one that is on the mesh but walled off.
    EXPECT_FALSE(explorer.SetDestination(Vec3(15, 0, -2)));  // out in the dark
    runner.RunFor(0.3);

    lit.transform().SetLocalScale(Vec3(40.0f, 1.0f, 40.0f));
    ASSERT_TRUE(surface.Rebuild());
    EXPECT_TRUE(rock.registered());
    EXPECT_TRUE(walker.hasPath() || walker.pathPending());  // keeps walking its order
    // The refused order wasn't kept, so it has to be given again after the ground has grown.
    ASSERT_TRUE(explorer.SetDestination(Vec3(15, 0, -2)));
    ASSERT_TRUE(RunUntilArrived(explorer, 20.0));
    EXPECT_LT(Flat(explorer.transform().position(), Vec3(15, 0, -2)), 0.05f);
    // The walker has only 4 metres to go against the explorer's 15, so it must have arrived by
    // now, without a new order after the rebuild.
    EXPECT_LT(Flat(walker.transform().position(), Vec3(4, 0, 2)), 0.05f);

    const auto blocked = surface.FindPath(Vec3(-3, 0, -2), Vec3(-3, 0, 2));  // the rock is still carved
    ASSERT_TRUE(blocked.has_value());
    // Straight through it would be 4. The rock and the agent radius reach 0.5 + 0.5 = 1 to the
    // side, which makes the way round at least 2 * sqrt(2^2 + 1^2), about 4.47.
    EXPECT_GT(blocked->length(), 4.3f);
}

TEST_F(NavigationTest, AnAgentLeavingItsCrowdOrEnteringOffTheMeshHasNoPath) {
    Field(5.0f);
    NavAgent& agent = Agent(Vec3(0, 0, 0));
    ASSERT_TRUE(agent.SetDestination(Vec3(4, 0, 0)));
    // Disabling takes the agent out of the crowd: its path goes at once and new orders are
    // refused. Enabling puts it back on the mesh, but a new order is needed to make it walk.
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.SetDestination(Vec3(4, 0, 0)));
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.onNavMesh());
    // Warp moves the transform straight away, with no frame in between, and refuses a point that
    // is far off the mesh.
    EXPECT_TRUE(agent.Warp(Vec3(3, 0, 3)));
    EXPECT_LT(Flat(agent.transform().position(), Vec3(3, 0, 3)), 0.01f);
    EXPECT_FALSE(agent.Warp(Vec3(40, 0, 40)));

    // Starts 50 metres out on a field that ends at 5, so it finds no mesh to stand on. Its order
    // is refused even though the target is a good one.
    NavAgent& lost = Agent(Vec3(50, 0, 50));
    EXPECT_FALSE(lost.onNavMesh());
    EXPECT_FALSE(lost.SetDestination(Vec3(0, 0, 0)));
    EXPECT_FALSE(lost.pathPending());
}

// Two runs with the same orders move every agent the same way, frame by frame.
TEST(NavigationDeterminismTest, SameOrdersGiveTheSamePositionsEveryFrame) {
    // A complete world with an engine of its own, built the same way each time. The runner must be
    // declared after the engine it refers to, and the agents are borrowed from the scene.
    struct Run {
        Engine engine;
        HeadlessRunner runner{engine};
        std::vector<NavAgent*> agents;

        Run() {
            Scene& scene = engine.scene();
            NavSurface& surface = scene.CreateGameObject("Ground").AddComponent<NavSurface>();
            surface.groundDiscs.push_back({Vec3(0.0f), 15.0f});
            surface.Rebuild();
            // Eight posts from x = -6 to 8, staggered in z by 0, 0.5 and 1, form an uneven row
            // across the middle.
            for (int i = 0; i < 8; ++i) {
                GameObject& post = scene.CreateGameObject("Post");
                post.transform().SetPosition(
                    Vec3(-6.0f + 2.0f * static_cast<float>(i), 1.0f, 0.5f * static_cast<float>(i % 3)));
                post.AddComponent<NavObstacle>();
            }
            for (int i = 0; i < 12; ++i) {
                GameObject& villager = scene.CreateGameObject("Villager");
                // 0.52 radians is about 30 degrees, so the twelve agents stand almost evenly on a
                // circle of radius 10. Each is sent to the point opposite, which leads them all
                // through the centre at about the same time.
                const float angle = 0.52f * static_cast<float>(i);
                villager.transform().SetPosition(
                    Vec3(10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)));
                agents.push_back(&villager.AddComponent<NavAgent>());
                agents.back()->SetDestination(-villager.transform().position());
            }
        }
    };
    auto first = std::make_unique<Run>();
    auto second = std::make_unique<Run>();
    for (int frame = 0; frame < 300; ++frame) {
        first->runner.RunFrames(1);
        second->runner.RunFrames(1);
        for (std::size_t i = 0; i < first->agents.size(); ++i) {
            // Exact equality on purpose: a tolerance would hide a small difference that grows over
            // later frames. The assertion stops at the first agent and frame that differ, which is
            // where to start looking.
            ASSERT_EQ(first->agents[i]->transform().position(), second->agents[i]->transform().position())
                << "agent " << i << " at frame " << frame;
        }
    }
    // They crossed the middle, so the crowd had others and posts to avoid on the way.
    EXPECT_GT(Flat(first->agents[0]->transform().position(), Vec3(10, 0, 0)), 10.0f);
}

}  // namespace
}  // namespace engine
