// One tween update with a thousand tweens running: half free float values, half local moves of
// transforms, all endless yoyos so that none ends while measured. The baseline writes the same
// values straight, without tweens, so the figure reads as the tweens' own overhead.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Workload {
    explicit Workload(int count) : values(static_cast<std::size_t>(count / 2), 0.0f) {
        engine::Scene& scene = engine.scene();
        for (int i = 0; i < count - count / 2; ++i) {
            transforms.push_back(&scene.CreateGameObject("mover").transform());
        }
    }

    engine::Engine engine;
    std::vector<float> values;
    std::vector<engine::Transform*> transforms;
};

void BM_UpdateRunningTweens(benchmark::State& state) {
    Workload work(static_cast<int>(state.range(0)));
    engine::TweenManager& tweens = work.engine.scene().tweens();
    for (std::size_t i = 0; i < work.values.size(); ++i) {
        float* value = &work.values[i];
        tweens.To(0.0f, 1.0f, 1.0 + 0.001 * static_cast<double>(i), [value](const float& v) { *value = v; })
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (std::size_t i = 0; i < work.transforms.size(); ++i) {
        tweens
            .MoveLocal(*work.transforms[i], engine::Vec3(1.0f, 2.0f, 3.0f),
                       1.0 + 0.001 * static_cast<double>(i))
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    tweens.Update(kFrame, kFrame);  // every tween has started and read its start value
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateRunningTweens)->Arg(1'000)->Unit(benchmark::kMicrosecond);

void BM_BaselineDirectWrites(benchmark::State& state) {
    Workload work(static_cast<int>(state.range(0)));
    double time = 0.0;
    for (auto _ : state) {
        time += kFrame;
        const float t = static_cast<float>(std::fmod(time, 1.0));
        for (float& value : work.values)
            value = t;
        const float eased = -0.5f * (std::cos(3.14159265f * t) - 1.0f);
        for (engine::Transform* transform : work.transforms) {
            transform->SetLocalPosition(engine::Vec3(1.0f, 2.0f, 3.0f) * eased);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaselineDirectWrites)->Arg(1'000)->Unit(benchmark::kMicrosecond);

}  // namespace
