// Cost of finding the element under the pointer, against the baseline of testing as many plain
// rectangles, and of a whole frame with the mouse moving over the interface.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Panels of ten images each, spread over a 1000 x 1000 screen; the probe point lies under the
// very first image, so the search visits everything drawn above it.
void BuildInterface(engine::Scene& scene, int elements) {
    GameObject& root = scene.CreateGameObject("canvas");
    root.AddComponent<engine::Canvas>();
    GameObject* panel = nullptr;
    for (int i = 0; i < elements; ++i) {
        // True at i = 0 as well, so the panel is set before the first item is parented to it; 100
        // elements give ten panels.
        if (i % 10 == 0) {
            panel = &scene.CreateGameObject("panel", &root.transform());
            auto& rect = panel->AddComponent<engine::RectTransform>();
            // Anchors at opposite corners with a zero size delta stretch the panel over its whole
            // parent, so item positions count from the canvas corner.
            rect.SetAnchors(Vec2(0.0f), Vec2(1.0f));
            rect.sizeDelta = Vec2(0.0f);
        }
        GameObject& item = scene.CreateGameObject("item", &panel->transform());
        auto& rect = item.AddComponent<engine::RectTransform>();
        rect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
        rect.pivot = Vec2(0.0f);
        // Item 0 covers 0 to 8 on both axes and so holds the probe at (4, 4). The others sit at y
        // = 500, with x from 100 to 890; from i = 80 on they repeat those places and overlap.
        rect.anchoredPosition =
            i == 0 ? Vec2(0.0f) : Vec2(100.0f + static_cast<float>(i % 80) * 10.0f, 500.0f);
        rect.sizeDelta = Vec2(8.0f);
        item.AddComponent<engine::Image>();
    }
}

void BM_RaycastThroughElements(benchmark::State& state) {
    engine::Engine engine;
    engine.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(Vec2(1000.0f)));
    // Runs while the scene is still empty: the interface built next goes through no frame before
    // it is probed.
    engine::HeadlessRunner(engine).RunFrames(1);
    BuildInterface(engine.scene(), static_cast<int>(state.range(0)));
    const engine::EventSystem& events = engine.scene().eventSystem();
    for (auto _ : state)
        benchmark::DoNotOptimize(events.Raycast(Vec2(4.0f)));
    // Counts elements instead of raycasts, so the rate compares with the baseline's per rectangle;
    // the panels are not counted.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RaycastThroughElements)->Arg(100)->Arg(1'000)->Unit(benchmark::kMicrosecond);

void BM_BaselineRectContains(benchmark::State& state) {
    std::vector<engine::Rect> rects;
    // No rectangle reaches the probe's y of 4, so hits stays 0 and each pass tests the full list.
    for (int i = 0; i < state.range(0); ++i)
        rects.push_back({Vec2(static_cast<float>(i % 80) * 10.0f, 500.0f), Vec2(8.0f)});
    for (auto _ : state) {
        int hits = 0;
        for (const engine::Rect& rect : rects)
            hits += rect.Contains(Vec2(4.0f)) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaselineRectContains)->Arg(100)->Arg(1'000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithMouseMovingOverInterface(benchmark::State& state) {
    engine::Engine engine;
    // The input owns the backend; the returned reference lets the loop steer the pointer after the
    // unique_ptr is moved away.
    auto& script = engine.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(Vec2(1000.0f)));
    engine::HeadlessRunner runner(engine);
    runner.RunFrames(1);
    BuildInterface(engine.scene(), static_cast<int>(state.range(0)));
    float x = 0.0f;
    for (auto _ : state) {
        // x climbs by 3 up to 903, then restarts at 0. With y fixed at 4, the pointer is over the
        // first image only at x = 0, 3 and 6.
        x = x > 900.0f ? 0.0f : x + 3.0f;
        script.MoveTo(Vec2(x, 4.0f));
        runner.RunFrames(1);
    }
}
BENCHMARK(BM_FrameWithMouseMovingOverInterface)->Arg(1'000)->Unit(benchmark::kMicrosecond);

// Baseline for the frame above: no interface and no scripted mouse.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::HeadlessRunner runner(engine);
    for (auto _ : state)
        runner.RunFrames(1);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
