// The goals on screen. BM_TutorialFrameFocusMask: one headless frame of world 1 with the
// tutorial's focus mask up over the upgrade button (its hole following the button), against
// BM_TutorialFrameNoMask, the same game a moment before the mask. BM_HudMissionPanelBuild and
// BM_HudMissionPanelDraw: the HUD of world 1 with its mission panel and level bar on a 720 x 1280
// portrait screen, gathered on the CPU, then drawn off-screen and waited for; counters give the
// draw calls of the screen pass.
#include <benchmark/benchmark.h>

#include <memory>

#include <epoxy/gl.h>

#include "bench/support/BenchGame.h"
#include "bench/support/OffscreenContext.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "game/onboarding/OnboardingManager.h"
#include "game/onboarding/UIOnBoardingScreen.h"

namespace {

constexpr glm::ivec2 kSize{720, 1280};

// World 1 of a fresh game, its tutorial played, a few seconds in: the mission panel shows.
struct WorldOne : bench::BenchGame {
    WorldOne() : BenchGame(bench::GameSetup().OnScreen(engine::Vec2(kSize))) { RunFor(3.0); }
    void ShowMask() {
        game::UIOnBoardingScreen& screen = *game::UIOnBoardingScreen::Instance;
        screen.ShowFocusMask(game::OnboardingManager::kShowCraftTab, 0.0f,
                             game::OnboardingManager::Instance->UpgradeCraftButtonUIReference.get());
        RunFor(0.5);
    }
};

void BM_TutorialFrameNoMask(benchmark::State& state) {
    WorldOne game;
    for (auto _ : state)
        game.Frame();
}
BENCHMARK(BM_TutorialFrameNoMask)->Unit(benchmark::kMicrosecond);

void BM_TutorialFrameFocusMask(benchmark::State& state) {
    WorldOne game;
    game.ShowMask();
    for (auto _ : state)
        game.Frame();
    state.counters["mask_shown"] = game::UIOnBoardingScreen::Instance->currentEventForFocusMasks() ? 1 : 0;
}
BENCHMARK(BM_TutorialFrameFocusMask)->Unit(benchmark::kMicrosecond);

void BM_HudMissionPanelBuild(benchmark::State& state) {
    const auto context = bench::MakeOffscreenContext(state, kSize);
    if (!context)
        return;
    WorldOne game;
    const auto ui = bench::MakeUiRenderer();
    for (auto _ : state) {
        ui->BuildScreen(game.scene(), kSize);
        benchmark::DoNotOptimize(ui->screenBatch().vertices().data());
    }
    const engine::OffscreenTarget target(kSize);
    target.Bind();
    const engine::UiStats screen = ui->DrawScreen(kSize);
    glFinish();
    state.counters["draw_calls"] = screen.drawCalls;
    state.counters["screen_images"] = static_cast<double>(screen.images);
    state.counters["screen_texts"] = static_cast<double>(screen.texts);
}
BENCHMARK(BM_HudMissionPanelBuild)->Unit(benchmark::kMicrosecond);

void BM_HudMissionPanelDraw(benchmark::State& state) {
    const auto context = bench::MakeOffscreenContext(state, kSize);
    if (!context)
        return;
    WorldOne game;
    const auto ui = bench::MakeUiRenderer();
    const engine::OffscreenTarget target(kSize);
    target.Bind();
    engine::UiStats screen;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        screen = ui->RenderScreen(game.scene(), kSize);
        glFinish();
    }
    state.counters["draw_calls"] = screen.drawCalls;
}
BENCHMARK(BM_HudMissionPanelDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
