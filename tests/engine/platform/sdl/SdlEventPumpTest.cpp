#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlInputBackend.h"
#include "tests/engine/render/OffscreenGl.h"

namespace engine {
namespace {

class PauseLog : public Component {
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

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
    SdlInputBackend input;
    SdlEventPump pump(engine, sharedWindow(), input);

    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    pump.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));  // already paused: no second call
    pump.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(log.calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine.quitRequested());

    pump.Handle(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SdlEventPumpTest, InputEventsReachTheBackend) {
    Engine engine;
    SdlInputBackend input;
    SdlEventPump pump(engine, sharedWindow(), input);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    pump.Handle(key);
    std::vector<InputEvent> events;
    input.Poll(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, Key::Space);
}

}  // namespace
}  // namespace engine
