// Navigation over a world-sized ground: a 140 m square with 2 000 obstacles (trees and stones as
// cylinders, a few buildings as boxes). The crowd step is measured with agents that get a new
// random destination as soon as they arrive, so it carries the crowd's own path planning; the
// single path query, an obstacle switch and a full rebuild are measured beside it on the same
// ground, to show what each costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/random/Random.h"

namespace {

using engine::Vec3;

constexpr float kHalfSide = 70.0f;  ///< the ground is 140 m across
constexpr int kObstacles = 2000;
constexpr float kFrame = 1.0f / 60.0f;

class World {
public:
    World() : rng_(7) {
        surface_ = &engine_.scene().CreateGameObject("Ground").AddComponent<engine::NavSurface>();
        surface_->groundBoxes.push_back({Vec3(0.0f), Vec3(kHalfSide, 0.0f, kHalfSide)});
        for (int i = 0; i < kObstacles; ++i) {
            engine::GameObject& object = engine_.scene().CreateGameObject("Obstacle");
            object.transform().SetPosition(Somewhere(1.0f));
            object.transform().SetEulerAngles(Vec3(0, rng_.Range(0.0f, 360.0f), 0));
            auto& obstacle = object.AddComponent<engine::NavObstacle>();
            if (i % 100 == 0) {
                obstacle.shape = engine::NavObstacle::Shape::kBox;
                obstacle.size = Vec3(4.0f, 2.0f, 3.0f);
            } else {
                obstacle.radius = rng_.Range(0.3f, 0.6f);
            }
            obstacle.Refresh();
            obstacles_.push_back(&obstacle);
        }
        surface_->Rebuild();
    }

    void AddAgents(int count) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject& object = engine_.scene().CreateGameObject("Villager");
            object.transform().SetPosition(Somewhere(0.0f));
            auto& agent = object.AddComponent<engine::NavAgent>();
            agent.speed = 3.0f;
            agent.stoppingDistance = 0.3f;
            agent.SetDestination(Somewhere(0.0f));
            agents_.push_back(&agent);
        }
    }

    // One frame: the crowd steps, and whoever arrived is sent somewhere new.
    int Frame() {
        surface_->Step(kFrame);
        int orders = 0;
        for (engine::NavAgent* agent : agents_) {
            if (agent->pathPending() || agent->hasPath())
                continue;
            agent->SetDestination(Somewhere(0.0f));
            ++orders;
        }
        return orders;
    }

    Vec3 Somewhere(float y) {
        return {rng_.Range(-kHalfSide, kHalfSide), y, rng_.Range(-kHalfSide, kHalfSide)};
    }
    engine::NavSurface& surface() { return *surface_; }
    engine::NavObstacle& obstacle(std::size_t i) { return *obstacles_[i % obstacles_.size()]; }

private:
    engine::Engine engine_;
    engine::Random rng_;
    engine::NavSurface* surface_ = nullptr;
    std::vector<engine::NavObstacle*> obstacles_;
    std::vector<engine::NavAgent*> agents_;
};

// The crowd step per frame, orders renewed on arrival. Argument: agent count.
void BM_CrowdStep(benchmark::State& state) {
    World world;
    world.AddAgents(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i)
        world.Frame();  // past the first burst of path requests
    int orders = 0;
    for (auto _ : state)
        orders += world.Frame();
    state.counters["orders/frame"] =
        benchmark::Counter(static_cast<double>(orders) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CrowdStep)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// Baseline: the same crowd standing, no orders; what is left is the crowd's bookkeeping.
void BM_CrowdStepIdle(benchmark::State& state) {
    World world;
    world.AddAgents(static_cast<int>(state.range(0)));
    world.Frame();
    for (engine::NavAgent* agent : world.surface().scene().FindAll<engine::NavAgent>())
        agent->ResetPath();
    for (int i = 0; i < 120; ++i)
        world.surface().Step(kFrame);  // until everyone has braked
    for (auto _ : state)
        world.surface().Step(kFrame);
}
BENCHMARK(BM_CrowdStepIdle)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// The first frame after every agent got an order at once: the crowd plans a burst of paths.
void BM_CrowdStepAfterOrders(benchmark::State& state) {
    World world;
    world.AddAgents(static_cast<int>(state.range(0)));
    world.Frame();
    std::vector<engine::NavAgent*> agents = world.surface().scene().FindAll<engine::NavAgent>();
    for (auto _ : state) {
        state.PauseTiming();
        for (engine::NavAgent* agent : agents)
            agent->SetDestination(world.Somewhere(0.0f));
        state.ResumeTiming();
        world.surface().Step(kFrame);
    }
}
BENCHMARK(BM_CrowdStepAfterOrders)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// One path query across the ground, corners included.
void BM_FindPath(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        auto path = world.surface().FindPath(world.Somewhere(0.0f), world.Somewhere(0.0f));
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_FindPath)->Unit(benchmark::kMicrosecond);

// A tree felled and grown back: two switches, each rebuilding the tiles under it.
void BM_ObstacleSwitch(benchmark::State& state) {
    World world;
    std::size_t i = 0;
    for (auto _ : state) {
        engine::NavObstacle& obstacle = world.obstacle(i++ * 37);
        obstacle.SetEnabled(false);
        world.surface().FlushObstacles();
        obstacle.SetEnabled(true);
        world.surface().FlushObstacles();
    }
}
BENCHMARK(BM_ObstacleSwitch)->Unit(benchmark::kMicrosecond);

// The whole mesh again with every obstacle carved, as when the lit area grows: the ground moves
// by a centimetre each time, since a rebuild on unchanged ground keeps the mesh it has.
void BM_Rebuild(benchmark::State& state) {
    World world;
    std::vector<engine::NavGroundBox>& ground = world.surface().groundBoxes;
    bool grow = true;
    for (auto _ : state) {
        for (engine::NavGroundBox& box : ground)
            box.halfExtents.x += grow ? 0.01f : -0.01f;
        grow = !grow;
        world.surface().Rebuild();
    }
}
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond);

// The same call on unchanged ground, as at each level of a fire whose ground is fixed.
void BM_RebuildUnchangedGround(benchmark::State& state) {
    World world;
    for (auto _ : state)
        world.surface().Rebuild();
}
BENCHMARK(BM_RebuildUnchangedGround)->Unit(benchmark::kMicrosecond);

}  // namespace
