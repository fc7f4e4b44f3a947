// Frame overhead of the engine: objects with one ticking component each, and the baseline of the
// same number of plain virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace {

// The tick is a single float addition, so the figures show the cost of reaching a component rather
// than of its work.
class Spinner : public engine::Component {
public:
    void Tick() override { angle += 1.0f; }
    float angle = 0.0f;
};

void BM_FrameWithTickingObjects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i)
        engine.scene().CreateGameObject("spinner").AddComponent<Spinner>();
    engine::HeadlessRunner runner(engine);
    // One frame runs untimed, which keeps first-frame work on the new objects out of the figure.
    runner.RunFrames(1);
    for (auto _ : state)
        runner.RunFrames(1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTickingObjects)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// The same component type called through base pointers, with no scene or engine around it.
void BM_BaselineVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<engine::Component>> components;
    for (int i = 0; i < state.range(0); ++i)
        components.push_back(std::make_unique<Spinner>());
    for (auto _ : state) {
        for (auto& component : components)
            component->Tick();
        // Without this the compiler could keep the sums out of memory between passes and time less
        // than the real stores.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BaselineVirtualCalls)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// The fixed cost of a frame, whatever the number of objects.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::HeadlessRunner runner(engine);
    for (auto _ : state)
        runner.RunFrames(1);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
