/*
 * Feeds hand-made SDL events to the pump and checks where they end up: pause calls on components,
 * the engine's quit request, or the scene's input. The pump is built after the input has its
 * backend and works with a real shared window, whose size it passes on. Input events become
 * visible only when the backend is polled, which the tests do directly or by running headless
 * frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlInputBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/OffscreenGl.h"

namespace engine {
namespace {

class PauseLog : public Component {
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    // Keeps the calls in order, so a repeated pause shows up as an extra entry.
    std::vector<bool> calls;
};

// Leaves the size fields at zero, so whatever handles a resize must ask the window itself for its
// size.
SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

class SdlEventPumpTest : public testing_support::OffscreenGlTest {};

TEST_F(SdlEventPumpTest, FocusAndMinimisePauseTheGameAndClosingQuitsIt) {
    Engine engine;
    auto& log = engine.scene().CreateGameObject("log").AddComponent<PauseLog>();
    engine.scene().input().SetBackend(std::make_unique<SdlInputBackend>());
    SdlEventPump pump(engine, sharedWindow(), engine.scene().input());

    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    pump.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));  // already paused: no second call
    // One resume ends the pause, although two events asked for it: pausing is a state, not a
    // count.
    pump.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(log.calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine.quitRequested());

    // Closing only raises a request that the engine's owner can read; nothing is torn down here.
    pump.Handle(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(engine.quitRequested());
}

// SDL gives mouse positions in window coordinates, which differ from pixels on a high-DPI display.
SDL_Event Click(Uint32 type, glm::ivec2 point) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = point.x;
    event.button.y = point.y;
    return event;
}

// A button over the lower right quarter of a canvas that scales to fit a 1080 x 1920 phone: with
// that phone's size instead of the window's, the layout would not cover the clicked point.
TEST_F(SdlEventPumpTest, TheFirstFrameKnowsTheWindowSoTheFirstClickLands) {
    Engine engine;
    Scene& scene = engine.scene();
    scene.input().SetBackend(std::make_unique<SdlInputBackend>());
    SdlEventPump pump(engine, sharedWindow(), scene.input());

    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = Vec2(Input::kDefaultScreenWidth, Input::kDefaultScreenHeight);
    GameObject& corner = scene.CreateGameObject("Corner", &root.transform());
    auto& rect = corner.AddComponent<RectTransform>();
    // Anchors from the middle to the far corner with no extra size make the rect exactly that
    // quarter of the canvas, whatever the window's shape.
    rect.SetAnchors(Vec2(0.5f), Vec2(1.0f));
    rect.sizeDelta = Vec2(0.0f);
    corner.AddComponent<Image>();
    int clicks = 0;
    corner.AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });

    const glm::ivec2 drawable = sharedWindow().drawableSize();
    // The middle of that quarter, in window units. Multiplying before dividing keeps the integer
    // rounding small.
    const glm::ivec2 point = sharedWindow().windowSize() * 3 / 4;
    // Both events are queued before any frame has run, so the layout must have the window's size
    // from the start.
    pump.Handle(Click(SDL_MOUSEBUTTONDOWN, point));
    pump.Handle(Click(SDL_MOUSEBUTTONUP, point));
    HeadlessRunner runner(engine);
    runner.RunFrames(1);
    EXPECT_EQ(scene.input().screenSize(), Vec2(drawable));
    // The canvas may be scaled, but its proportions must be those of the window and not of the
    // reference phone.
    EXPECT_EQ(canvas.rect().size.x / canvas.rect().size.y, static_cast<float>(drawable.x) / drawable.y);
    runner.RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlEventPumpTest, InputEventsReachTheBackend) {
    Engine engine;
    auto& input = engine.scene().input().SetBackend(std::make_unique<SdlInputBackend>());
    SdlEventPump pump(engine, sharedWindow(), engine.scene().input());
    std::vector<InputEvent> screen;
    // Building the pump has already reported the window's size. Draining that event leaves the key
    // press alone in the next poll.
    input.Poll(screen);
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(screen[0].type, InputEvent::Type::Resize);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    pump.Handle(key);
    std::vector<InputEvent> events;
    input.Poll(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, Key::Space);
}

// The built-in player swaps the window's backend for its script: the pump then follows the script
// (with the sanitizers, a pump still holding the old backend is a use after free).
TEST_F(SdlEventPumpTest, ABackendThatReplacesTheWindowsOwnIsFollowed) {
    Engine engine;
    Scene& scene = engine.scene();
    scene.input().SetBackend(std::make_unique<SdlInputBackend>());
    SdlEventPump pump(engine, sharedWindow(), scene.input());
    scene.input().SetBackend(std::make_unique<ScriptedInput>(Vec2(10.0f)));
    HeadlessRunner runner(engine);
    runner.RunFrames(1);
    // Confirms that the script's own size is in force, so the change seen below can only come from
    // the resize event.
    ASSERT_EQ(scene.input().screenSize(), Vec2(10.0f));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    // Sent before the resize and handled in the same frame: the pump must pass on the window's
    // size but not its keys.
    pump.Handle(key);
    pump.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    runner.RunFrames(1);
    EXPECT_EQ(scene.input().screenSize(), Vec2(sharedWindow().drawableSize()))
        << "the script learns the window";
    EXPECT_FALSE(scene.input().KeyHeld(Key::Space)) << "window input does not reach a script";
}

}  // namespace
}  // namespace engine
