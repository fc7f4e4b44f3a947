// Physics queries over a village-sized world: the grid against a scan of every collider (the
// baseline), both measured here on the same colliders. Arguments: collider count, side of the
// square they are spread over (metres).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vec3;

// Three colliders in four get this layer and the rest get 0, so a search has to pass over a
// quarter of the things near it.
constexpr int kResourceLayer = 8;
constexpr float kReach = 3.0f;       ///< radius of a villager's search for something to harvest
constexpr std::size_t kBuffer = 10;  ///< the game's fixed result buffer
// The points are drawn before timing starts and then reused in turn, which keeps random numbers
// out of the measured loops.
constexpr std::size_t kProbes = 1024;

// Builds one seeded world and holds what both sides of the comparison need: the scene's own
// physics for the grid queries, and parallel lists of colliders and shapes for the scans.
class Village {
public:
    // The seed is fixed, so in one build two villages with the same arguments get the same
    // colliders and probes, and the grid and scan timings can be compared. An additional draw
    // anywhere in here shifts every later position and size.
    Village(int colliders, float side) : rng_(11), side_(side) {
        for (int i = 0; i < colliders; ++i) {
            engine::GameObject& object = engine_.scene().CreateGameObject("thing");
            object.SetLayer(i % 4 == 0 ? 0 : kResourceLayer);
            object.transform().SetPosition(Somewhere(0.0f));
            object.transform().SetEulerAngles(Vec3(0, Uniform(0, 360), 0));
            engine::Collider* collider = nullptr;
            // Of each ten things two are boxes, three are spheres and five are capsules.
            switch (i % 10) {
                case 0:
                case 1:
                    collider = &object.AddComponent<engine::BoxCollider>(Vec3(Uniform(0.5f, 2.0f)));
                    break;
                case 2:
                case 3:
                case 4:
                    collider = &object.AddComponent<engine::SphereCollider>(Uniform(0.3f, 0.8f));
                    break;
                default:
                    collider = &object.AddComponent<engine::CapsuleCollider>(Uniform(0.2f, 0.5f), 3.0f);
            }
            colliders_.push_back(collider);
            // Taken after the transform and the collider are set, because this is a stored copy: a
            // collider that moves later keeps its old shape in the scans.
            shapes_.push_back(collider->worldShape());
        }
        for (std::size_t i = 0; i < kProbes; ++i)
            probes_.push_back(Somewhere(1.0f));
    }

    engine::Engine& engine() { return engine_; }
    engine::PhysicsWorld& physics() { return engine_.scene().physics(); }
    // Wraps round, so a caller may count up without limit: index 1024 gives probe 0 again.
    const Vec3& probe(std::size_t i) const { return probes_[i % kProbes]; }
    const std::vector<engine::Collider*>& colliders() const { return colliders_; }

    // The baseline: every collider tested, in registration order, until the buffer is full.
    std::size_t ScanOverlap(const Vec3& centre, float radius, std::span<engine::Collider*> buffer) const {
        const engine::WorldShape probe = engine::MakeSphere(centre, radius);
        std::size_t count = 0;
        // Stopping at the buffer's size keeps the write below in range; an empty buffer gives 0 at
        // once.
        for (std::size_t i = 0; i < shapes_.size() && count < buffer.size(); ++i) {
            if (colliders_[i]->layer() != kResourceLayer)
                continue;
            if (engine::Overlaps(shapes_[i], probe))
                buffer[count++] = colliders_[i];
        }
        return count;
    }

    // Returns the nearest collider on any layer, or null when the ray meets none. The comparison
    // is strict, so of two hits at the same distance the one registered first stays.
    const engine::Collider* ScanRay(const Vec3& origin, const Vec3& direction) const {
        const engine::Collider* nearest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < shapes_.size(); ++i) {
            const auto contact = engine::IntersectRay(shapes_[i], origin, direction, best);
            if (contact && contact->distance < best) {
                best = contact->distance;
                nearest = colliders_[i];
            }
        }
        return nearest;
    }

private:
    float Uniform(float low, float high) {
        // The shift leaves 24 random bits, which a float holds exactly, and the division brings
        // them below 1. For a range of 0.5 to 2, a raw value of 0x80000000 becomes 8388608 /
        // 16777216 = 0.5 and gives 1.25.
        return low + (high - low) * static_cast<float>(rng_() >> 8) / static_cast<float>(1 << 24);
    }
    Vec3 Somewhere(float height) {
        // The square is centred on the origin: a side of 400 gives x and z from -200 to 200.
        return Vec3(Uniform(-side_ / 2, side_ / 2), height, Uniform(-side_ / 2, side_ / 2));
    }

    // Owns the game objects behind the raw pointers below, which are valid only as long as the
    // engine lives.
    engine::Engine engine_;
    std::mt19937 rng_;
    float side_;
    std::vector<engine::Collider*> colliders_;
    // Entry i belongs to collider i; the scans rely on the two lists keeping the same order.
    std::vector<engine::WorldShape> shapes_;
    std::vector<Vec3> probes_;
};

void BM_OverlapSphereGrid(benchmark::State& state) {
    Village village(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
    std::array<engine::Collider*, kBuffer> buffer{};
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        found += village.physics().OverlapSphere(village.probe(i++), kReach, engine::LayerBit(kResourceLayer),
                                                 buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    // The mean number of colliders written per query, which shows how close the searches come to
    // filling the buffer.
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
// The same count on half the side is four times as dense: 0.125 colliders per square metre against
// 0.5. A 3 m circle covers about 28 square metres, so it holds roughly 3 resource centres in the
// first case and 11 in the second, around the buffer's 10.
BENCHMARK(BM_OverlapSphereGrid)->Args({20'000, 400})->Args({20'000, 200})->Unit(benchmark::kMicrosecond);

void BM_OverlapSphereScan(benchmark::State& state) {
    Village village(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
    std::array<engine::Collider*, kBuffer> buffer{};
    std::size_t i = 0;
    for (auto _ : state) {
        // In the sparse village the buffer seldom fills, so nearly every shape is visited; in the
        // dense one the scan can stop early.
        benchmark::DoNotOptimize(village.ScanOverlap(village.probe(i++), kReach, buffer));
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_OverlapSphereScan)->Args({20'000, 400})->Args({20'000, 200})->Unit(benchmark::kMicrosecond);

// A tap: a ray from a camera 30 m up and 20 m back, through a point on the ground, unlimited.
void BM_RaycastTapGrid(benchmark::State& state) {
    Village village(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
    engine::RaycastHit hit;
    std::size_t i = 0;
    for (auto _ : state) {
        const Vec3 target = village.probe(i++);
        const Vec3 camera = target + Vec3(0, 30, -20);
        benchmark::DoNotOptimize(
            village.physics().Raycast({camera, target - camera}, engine::kAllLayers, &hit));
    }
}
BENCHMARK(BM_RaycastTapGrid)->Args({20'000, 400})->Unit(benchmark::kMicrosecond);

void BM_RaycastTapScan(benchmark::State& state) {
    Village village(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
    std::size_t i = 0;
    for (auto _ : state) {
        const Vec3 target = village.probe(i++);
        const Vec3 camera = target + Vec3(0, 30, -20);
        // The direction is made unit length so that hit distances are in metres: (0, -30, 20) is
        // about 36.06 long and becomes roughly (0, -0.83, 0.55).
        benchmark::DoNotOptimize(village.ScanRay(camera, glm::normalize(target - camera)));
    }
}
BENCHMARK(BM_RaycastTapScan)->Args({20'000, 400})->Unit(benchmark::kMicrosecond);

// One fixed step: every collider's sync check, 50 drop zones' trigger contacts and 200 walkers
// that moved since the last step.
void BM_StepWithWalkers(benchmark::State& state) {
    Village village(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
    const std::vector<engine::Collider*>& colliders = village.colliders();
    // Strides of 97 here and 89 below spread the picks over the list. The last indices are 49 * 97
    // = 4753 and 199 * 89 + 1 = 17712, so the village needs at least 17713 colliders. The two
    // series first meet at 78 * 97 = 7566, past the last trigger, so no walker is a trigger.
    for (std::size_t i = 0; i < 50; ++i)
        colliders[i * 97]->SetTrigger(true);
    std::vector<engine::Transform*> walkers;
    for (std::size_t i = 0; i < 200; ++i)
        walkers.push_back(&colliders[i * 89 + 1]->transform());
    float t = 0.0f;
    for (auto _ : state) {
        // Advances by the same 0.02 s as the step; 0.03 m per step is a walk of 1.5 m/s, with a
        // sideways sway. Moving the walkers is part of the measured time.
        t += 0.02f;
        for (engine::Transform* walker : walkers)
            walker->Translate(Vec3(0.03f * std::sin(t), 0, 0.03f));
        village.physics().Step(0.02);
    }
}
BENCHMARK(BM_StepWithWalkers)->Args({20'000, 400})->Unit(benchmark::kMicrosecond);

}  // namespace
