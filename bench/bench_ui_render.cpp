// The interface of world 1 with the upgrade panel open, on a 720 x 1280 portrait phone and a
// 2400 x 1080 landscape one (arguments: width, height), drawn off-screen on whatever GL the
// machine has (llvmpipe on CI). BM_UiBuildHud is the CPU share of a
// frame: walking the canvases and gathering every quad of the screen and of the world-space
// labels. BM_UiDrawHud adds the upload and the drawing, waited for. Counters: draw calls of both
// passes, triangles, the images and texts of the screen, and the world-space canvases in view.
// BM_UiBuildHudWithEffects is BM_UiBuildHud with the fire's board (world 1's first request) showing
// its builder's tape (a material of its own: calls of its own in the world pass) and twenty banknotes on
// their way to the money counter's coin, punching it. BM_UiBuildSyntheticHud builds a HUD of the finished
// game's size on its own, as the yardstick while the game's HUD grows.
#include <benchmark/benchmark.h>

#include <memory>

#include <epoxy/gl.h>

#include "bench/support/BenchGame.h"
#include "bench/support/Effects.h"
#include "bench/support/OffscreenContext.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/UpgradeCraftCanvas.h"

namespace {

constexpr glm::ivec2 kSyntheticScreen{720, 1280};  ///< the yardstick HUD is laid out for a portrait phone

glm::ivec2 ScreenOf(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// World 1 two seconds after a fresh start, its upgrade panel opened a second before.
struct WorldOneHud : bench::BenchGame {
    explicit WorldOneHud(glm::ivec2 size) : BenchGame(bench::GameSetup().OnScreen(engine::Vec2(size))) {
        RunFor(1.0);
        for (game::UpgradeCraftCanvas* panel : scene().FindAll<game::UpgradeCraftCanvas>())
            panel->DisplayUpgradeCraftPanelCanvas();
        RunFor(1.0);
        FitCameraToTheScreen();
    }
};

// A HUD of the size the finished game shows: a top bar, a panel of eight rows (icon, title, level
// bar, price button), the big button with its faces and a column of side buttons with badges:
// 44 images and 26 texts, a third of them with inline icons.
struct SyntheticHud {
    engine::Engine engine;

    SyntheticHud() {
        engine::Scene& scene = engine.scene();
        scene.input().SetBackend(std::make_unique<engine::ScriptedInput>(engine::Vec2(kSyntheticScreen)));
        engine::HeadlessRunner(engine).RunFrames(1);
        engine::GameObject& root = scene.CreateGameObject("Hud");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>().referenceResolution = engine::Vec2(1080.0f, 1920.0f);
        engine::Transform& hud = root.transform();
        Box(hud, {40, 40}, {1000, 140}, "PanelRound");
        Label(hud, {80, 60}, {400, 100}, "<sprite name=\"Coin\"> 12.5k");
        Label(hud, {560, 60}, {400, 100}, "Level 3");
        engine::Transform& panel = Box(hud, {60, 260}, {960, 1200}, "Panel");
        for (int row = 0; row < 8; ++row) {
            const float y = 20.0f + 145.0f * static_cast<float>(row);
            engine::Transform& line = Box(panel, {20, y}, {920, 130}, "PanelFlat");
            Box(line, {10, 10}, {110, 110}, row % 2 ? "Boots" : "Backpack");
            Label(line, {140, 10}, {460, 60}, "Walking speed");
            Box(line, {140, 80}, {460, 30}, "PillFlat")
                .gameObject()
                .GetComponent<engine::Image>()
                ->fillMethod = engine::Image::FillMethod::Horizontal;
            Label(Box(line, {640, 15}, {260, 100}, "BuyButton"), {0, 0}, {260, 100},
                  "<sprite name=\"Coin\"> 450");
        }
        engine::Transform& button = Box(hud, {280, 1560}, {520, 200}, "ButtonGreen");
        Box(button, {30, 30}, {140, 140}, "House");
        Label(button, {190, 20}, {310, 160}, "12/30 <sprite name=\"Wood\">");
        Label(button, {0, -70}, {520, 60}, "+1 <sprite name=\"Villager\">");
        for (int side = 0; side < 4; ++side) {
            engine::Transform& circle =
                Box(hud, {880, 1180 + 180.0f * static_cast<float>(side)}, {160, 160}, "Circle");
            Box(circle, {30, 30}, {100, 100}, side % 2 ? "Gear" : "Globe");
            Label(Box(circle, {110, -10}, {60, 60}, "RedDot"), {0, 0}, {60, 60}, "3");
        }
        Label(hud, {40, 200}, {1000, 50}, "Build the Wood Reserve to store more");
    }

    engine::Transform& Box(engine::Transform& parent, engine::Vec2 at, engine::Vec2 size,
                           const char* sprite) {
        engine::Transform& element = Element(parent, at, size);
        element.gameObject().AddComponent<engine::Image>().sprite = sprite;
        return element;
    }
    void Label(engine::Transform& parent, engine::Vec2 at, engine::Vec2 size, const char* text) {
        auto& label = Element(parent, at, size).gameObject().AddComponent<engine::Text>();
        label.fontSize = size.y * 0.6f;
        label.SetText(text);
    }
    engine::Transform& Element(engine::Transform& parent, engine::Vec2 at, engine::Vec2 size) {
        engine::GameObject& object = engine.scene().CreateGameObject("Element", &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
        rect.pivot = engine::Vec2(0.0f);
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return object.transform();
    }
};

void Report(benchmark::State& state, const engine::UiStats& screen, const engine::UiStats& world) {
    state.counters["draw_calls"] = screen.drawCalls + world.drawCalls;
    state.counters["triangles"] = static_cast<double>(screen.triangles + world.triangles);
    state.counters["screen_images"] = static_cast<double>(screen.images);
    state.counters["screen_texts"] = static_cast<double>(screen.texts);
    state.counters["world_canvases"] = static_cast<double>(world.canvases);
}

void BuildHud(benchmark::State& state, bool effects) {
    const glm::ivec2 size = ScreenOf(state);
    const auto context = bench::MakeOffscreenContext(state, size);
    if (!context)
        return;
    WorldOneHud hud(size);
    if (effects) {
        bench::ShowConstructionTape();
        bench::KeepNotesFlying();
        hud.RunFor(0.9);  // the notes on their way, the coin punched
    }
    const auto ui = bench::MakeUiRenderer();
    hud.scene().SetSpriteSheet(&ui->sprites());
    const engine::Camera& camera = *hud.scene().mainCamera();
    for (auto _ : state) {
        ui->BuildScreen(hud.scene(), size);
        ui->BuildWorld(hud.scene(), camera);
        benchmark::DoNotOptimize(ui->screenBatch().vertices().data());
    }
    const engine::OffscreenTarget target(size);
    target.Bind();
    const engine::UiStats world = ui->DrawWorld(camera, size);
    const engine::UiStats screen = ui->DrawScreen(size);
    glFinish();
    Report(state, screen, world);
    hud.scene().SetSpriteSheet(nullptr);
}

void BM_UiBuildHud(benchmark::State& state) {
    BuildHud(state, false);
}
BENCHMARK(BM_UiBuildHud)->Args({720, 1280})->Args({2400, 1080})->Unit(benchmark::kMicrosecond);

void BM_UiBuildHudWithEffects(benchmark::State& state) {
    BuildHud(state, true);
}
BENCHMARK(BM_UiBuildHudWithEffects)->Args({720, 1280})->Args({2400, 1080})->Unit(benchmark::kMicrosecond);

void BM_UiDrawHud(benchmark::State& state) {
    const glm::ivec2 size = ScreenOf(state);
    const auto context = bench::MakeOffscreenContext(state, size);
    if (!context)
        return;
    WorldOneHud hud(size);
    const auto ui = bench::MakeUiRenderer();
    const engine::Camera& camera = *hud.scene().mainCamera();
    const engine::OffscreenTarget target(size);
    target.Bind();
    engine::UiStats screen;
    engine::UiStats world;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world = ui->RenderWorld(hud.scene(), camera, size);
        screen = ui->RenderScreen(hud.scene(), size);
        glFinish();
    }
    Report(state, screen, world);
}
BENCHMARK(BM_UiDrawHud)->Args({720, 1280})->Args({2400, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UiBuildSyntheticHud(benchmark::State& state) {
    const auto context = bench::MakeOffscreenContext(state, kSyntheticScreen);
    if (!context)
        return;
    SyntheticHud hud;
    const auto ui = bench::MakeUiRenderer();
    for (auto _ : state) {
        ui->BuildScreen(hud.engine.scene(), kSyntheticScreen);
        benchmark::DoNotOptimize(ui->screenBatch().vertices().data());
    }
    const engine::OffscreenTarget target(kSyntheticScreen);
    target.Bind();
    const engine::UiStats screen = ui->DrawScreen(kSyntheticScreen);
    glFinish();
    Report(state, screen, engine::UiStats{});
}
BENCHMARK(BM_UiBuildSyntheticHud)->Unit(benchmark::kMicrosecond);

}  // namespace
