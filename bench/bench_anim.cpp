// The animator phase of a frame with a village's worth of characters: harvesters re-entering their
// stroke state with a hit event and a state behaviour, against walkers that only advance time, and
// parameter writes by id against by name. "allocs" counts heap allocations per timed frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"

namespace {

// Counts calls of the replaced operator new in the whole program, the benchmark library's
// included, so only the difference between two readings means anything. It is atomic because any
// thread may allocate.
std::atomic<long> allocations{0};

}  // namespace

// Out of line, so that the compiler does not pair the malloc and free below across inlining.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // Relaxed order is enough: the counter is a plain tally and no other data is published through
    // it.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken here for exhausted memory and throw; asking
    // for one byte gives a zero-size request a real pointer.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both the plain and the sized form of
// delete have to hand it to free.
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using engine::Animator;
using engine::AnimatorControllerBuilder;
using engine::AnimatorId;

constexpr double kFrame = 1.0 / 60.0;

// A latch that closes once per stroke: the first update at or past 0.4 of the state sets it, and
// entering the state again opens it for the next stroke.
class Stroke : public engine::AnimatorStateBehaviour {
public:
    void OnStateEnter(Animator&, const engine::AnimatorStateInfo&) override { hit_ = false; }
    void OnStateUpdate(Animator&, const engine::AnimatorStateInfo& info) override {
        if (!hit_ && info.normalizedTime >= 0.4)
            hit_ = true;
    }

private:
    bool hit_ = false;
};

// Builds the one controller that the villagers share as const. Harvest does not loop; it repeats
// through a transition to itself, which is what makes each stroke a fresh state entry.
std::shared_ptr<const engine::AnimatorController> VillagerController() {
    AnimatorControllerBuilder b;
    b.Bool("IsHarvesting")
        .Float("HarvestSpeedMultiplier", 1.0f)
        .Float("Velocity")
        .Float("SpeedMultiplier", 1.0f);
    b.State("Idle", {.length = 1.0f, .loop = true});
    b.State("Walk", {.length = 0.8f, .loop = true, .speedParameter = "SpeedMultiplier"});
    b.State("Harvest", {.length = 1.0f, .speedParameter = "HarvestSpeedMultiplier"})
        .Event("Hit", 0.4f)
        .Behaviour<Stroke>();
    b.Transition("Idle", "Walk").Greater("Velocity", 0.1f);
    b.Transition("Walk", "Idle").Less("Velocity", 0.1f);
    b.Transition("Idle", "Harvest").If("IsHarvesting");
    // At the end of the clip, while IsHarvesting holds, the state is entered anew, so Stroke's
    // OnStateEnter runs again. A looping state would not show the cost of that re-entry.
    b.Transition("Harvest", "Harvest").ExitTime(1.0f).If("IsHarvesting");
    b.Transition("Harvest", "Idle").IfNot("IsHarvesting");
    return b.Build();
}

// `harvesting`: every villager strokes (0.25 to 0.75 s a stroke) and counts hits; otherwise they walk.
void RunVillage(benchmark::State& state, bool harvesting) {
    engine::Engine engine;
    const auto controller = VillagerController();
    long hits = 0;
    for (int i = 0; i < state.range(0); ++i) {
        Animator& animator = engine.scene().CreateGameObject("villager").AddComponent<Animator>(controller);
        animator.SetBool("IsHarvesting", harvesting);
        // Eight speeds from 1.0 to 3.8 in steps of 0.4 (villager 3 gets 2.2, villager 8 is back at
        // 1.0), so the strokes drift apart instead of all restarting in the same frame.
        animator.SetFloat("HarvestSpeedMultiplier", 1.0f + static_cast<float>(i % 8) * 0.4f);
        animator.SetFloat("Velocity", harvesting ? 0.0f : 1.0f);
        // The handler holds `hits` by reference, so the animators may be updated only while this
        // function runs. Only Harvest has a clip event, so walkers leave the count at zero.
        animator.onClipEvent.Subscribe([&hits](Animator&, const engine::AnimatorClipEvent&) { ++hits; });
    }
    engine::AnimatorSystem& animators = engine.scene().animators();
    // 120 updates are two simulated seconds: the first transitions out of Idle happen here and
    // stay out of both the timing and the allocation count.
    for (int warm = 0; warm < 120; ++warm)
        animators.Update(kFrame, kFrame);
    // Read after the set-up and warm-up, so that their allocations drop out of the difference
    // below.
    const long before = allocations.load();
    for (auto _ : state)
        animators.Update(kFrame, kFrame);
    // The library divides the difference by the iterations: 600 allocations over 300 frames would
    // show as 2.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
    // An item is one animator advanced by one frame, which makes the runs with 100 and 500
    // villagers comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    benchmark::DoNotOptimize(hits);
}

void BM_AnimatorsHarvesting(benchmark::State& state) {
    RunVillage(state, true);
}
BENCHMARK(BM_AnimatorsHarvesting)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_AnimatorsWalking(benchmark::State& state) {
    RunVillage(state, false);
}
BENCHMARK(BM_AnimatorsWalking)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// What the movement code does each frame: two floats on every villager.
void SetSpeeds(benchmark::State& state, bool byId) {
    // The animators are never updated in this benchmark, so the loop times the parameter writes
    // alone.
    engine::Engine engine;
    const auto controller = VillagerController();
    // Bare pointers to components that belong to the scene; they hold because nothing is destroyed
    // before the function ends.
    std::vector<Animator*> villagers;
    for (int i = 0; i < state.range(0); ++i) {
        villagers.push_back(&engine.scene().CreateGameObject().AddComponent<Animator>(controller));
    }
    // Being constexpr, the ids are worked out at compile time, so the loop pays nothing to turn a
    // name into an id.
    static constexpr AnimatorId kVelocity{"Velocity"};
    static constexpr AnimatorId kSpeedMultiplier{"SpeedMultiplier"};
    float v = 0.0f;
    for (auto _ : state) {
        // The value changes on each pass, so the animators do not get the same number twice
        // running.
        v += 0.01f;
        for (Animator* animator : villagers) {
            if (byId) {
                animator->SetFloat(kVelocity, v);
                animator->SetFloat(kSpeedMultiplier, v / 5.0f + 1.0f);
            } else {
                animator->SetFloat("Velocity", v);
                animator->SetFloat("SpeedMultiplier", v / 5.0f + 1.0f);
            }
        }
        // Makes the compiler treat the written parameters as read, so it cannot drop or merge
        // stores between passes.
        benchmark::ClobberMemory();
    }
    // Two writes per villager: 500 villagers give 1000 items a pass.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_SetFloatById(benchmark::State& state) {
    SetSpeeds(state, true);
}
BENCHMARK(BM_SetFloatById)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_SetFloatByName(benchmark::State& state) {
    SetSpeeds(state, false);
}
BENCHMARK(BM_SetFloatByName)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
