/*
 * Checks how raw SDL events become the engine's input events and application signals. Events go in
 * through Feed, wait in a queue and come out in order through Poll, which empties it. Positions
 * come out in pixels, so SetScreen must supply both the window's size in points and its size in
 * pixels. Window events are no input to the backend; ReadAppSignal turns them into pause, resume,
 * resize and quit instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>

#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlInputBackend.h"

namespace engine {
namespace {

using Type = InputEvent::Type;

// SDL gives finger positions as fractions of the window from 0 to 1, unlike mouse positions, which
// are in window coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The last parameter names the mouse device; SDL_TOUCH_MOUSEID marks events that SDL makes up from
// touches.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

SDL_Event KeyPress(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

class SdlInputBackendTest : public ::testing::Test {
protected:
    // A high-DPI window: 500 x 400 points on 1000 x 800 pixels.
    void SetUp() override {
        backend.SetScreen(Vec2(500.0f, 400.0f), Vec2(1000.0f, 800.0f));
        // The first SetScreen queues a resize event; taking it out here lets the tests count only
        // their own.
        Poll();  // the first screen
    }
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> events;
        backend.Poll(events);
        return events;
    }

    SdlInputBackend backend;
};

TEST_F(SdlInputBackendTest, FingersTakeTheLowestFreeIdAndTouchesScaleToPixels) {
    // Finger 901 takes id 0 and 902 takes id 1. Lifting 901 frees 0, which 903 then takes, while
    // 902 keeps 1 for its move. Finger 777 never went down, so six events fed give five out.
    backend.Feed(Finger(SDL_FINGERDOWN, 901, 0.5f, 0.25f));
    backend.Feed(Finger(SDL_FINGERDOWN, 902, 0.1f, 0.1f));
    backend.Feed(Finger(SDL_FINGERUP, 901, 0.5f, 0.25f));
    backend.Feed(Finger(SDL_FINGERDOWN, 903, 0.2f, 0.2f));  // reuses 0
    backend.Feed(Finger(SDL_FINGERMOTION, 902, 0.3f, 0.3f));
    backend.Feed(Finger(SDL_FINGERMOTION, 777, 0.3f, 0.3f));  // down before we listened: dropped

    const auto events = Poll();
    // Stops the test on a wrong count, since the loop below indexes the expected list by the
    // number of events received.
    ASSERT_EQ(events.size(), 5u);
    const struct {
        Type type;
        int id;
    } expected[] = {{Type::TouchDown, 0},
                    {Type::TouchDown, 1},
                    {Type::TouchUp, 0},
                    {Type::TouchDown, 0},
                    {Type::TouchMove, 1}};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].type) << i;
        EXPECT_EQ(events[i].touchId, expected[i].id) << i;
    }
    // The fractions scale by the pixel size: 0.5 of 1000 and 0.25 of 800.
    EXPECT_EQ(events[0].position, Vec2(500.0f, 200.0f));
    EXPECT_TRUE(Poll().empty()) << "a poll drains the queue";
}

TEST_F(SdlInputBackendTest, MouseIsInPixelsAndTheMouseMadeUpFromTouchesIsLeftOut) {
    backend.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50));
    // The same touch also arrives as a finger event, so letting this through would report one
    // press twice.
    backend.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    backend.Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 10, 10));

    const auto events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::MouseDown);
    // The qualifier is needed because the helper function MouseButton above hides the engine's
    // type of that name.
    EXPECT_EQ(events[0].button, engine::MouseButton::Right);
    // 100 x 50 points doubled, as the window has two pixels to a point.
    EXPECT_EQ(events[0].position, Vec2(200.0f, 100.0f));
}

TEST_F(SdlInputBackendTest, KeysPassSdlCodesAndSkipRepeats) {
    backend.Feed(KeyPress(SDL_KEYDOWN, SDLK_a));
    // Marked as a repeat, which a held key sends; passing it on would look like a new press.
    backend.Feed(KeyPress(SDL_KEYDOWN, SDLK_a, 1));
    backend.Feed(KeyPress(SDL_KEYUP, SDLK_F11));

    const auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key, Key::A);
    EXPECT_EQ(events[1].type, Type::KeyUp);
    EXPECT_EQ(events[1].key, Key::F11);
}

TEST_F(SdlInputBackendTest, EveryNewScreenIsReportedOnceAndWindowEventsAreNotInput) {
    // A separate backend, because the fixture's has already given up its first resize event.
    SdlInputBackend fresh;
    fresh.SetScreen(Vec2(720.0f, 1280.0f), Vec2(720.0f, 1280.0f));
    std::vector<InputEvent> first;
    fresh.Poll(first);
    ASSERT_EQ(first.size(), 1u) << "the window's own size arrives before any resize";
    EXPECT_EQ(first[0].type, Type::Resize);
    EXPECT_EQ(first[0].position, Vec2(720.0f, 1280.0f));
    EXPECT_EQ(first[0].density, 1.0f);

    backend.SetScreen(Vec2(500.0f, 400.0f), Vec2(1000.0f, 800.0f));   // unchanged
    backend.SetScreen(Vec2(300.0f, 600.0f), Vec2(600.0f, 1200.0f));   // turned to portrait
    // The pixel size stays at 600 x 1200, but density falls from 600 / 300 = 2 to 600 / 600 = 1,
    // and that alone is worth a report.
    backend.SetScreen(Vec2(600.0f, 1200.0f), Vec2(600.0f, 1200.0f));  // same pixels, a plain screen
    // False tells the caller that the event was not taken as input, and the queue stays as it was.
    EXPECT_FALSE(backend.Feed(Window(SDL_WINDOWEVENT_SIZE_CHANGED)));
    EXPECT_FALSE(backend.Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST)));
    const auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].position, Vec2(600.0f, 1200.0f));
    EXPECT_EQ(events[0].density, 2.0f);
    EXPECT_EQ(events[1].position, Vec2(600.0f, 1200.0f));
    EXPECT_EQ(events[1].density, 1.0f);
}

// Losing focus and minimising both pause, and gaining focus and restoring both resume, so one user
// action can give the same signal twice. A held F11 toggles once, since its repeats give no
// signal. Moving the window changes nothing the game cares about.
TEST(SdlAppSignals, WindowEventsPauseResumeQuitAndToggleFullscreen) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const struct {
        SDL_Event event;
        AppSignal signal;
    } cases[] = {
        {quit, AppSignal::Quit},
        {Window(SDL_WINDOWEVENT_CLOSE), AppSignal::Quit},
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), AppSignal::Pause},
        {Window(SDL_WINDOWEVENT_MINIMIZED), AppSignal::Pause},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), AppSignal::Resume},
        {Window(SDL_WINDOWEVENT_RESTORED), AppSignal::Resume},
        {Window(SDL_WINDOWEVENT_SIZE_CHANGED), AppSignal::Resize},
        {Window(SDL_WINDOWEVENT_DISPLAY_CHANGED), AppSignal::Resize},
        {Window(SDL_WINDOWEVENT_MOVED), AppSignal::None},
        {KeyPress(SDL_KEYDOWN, SDLK_F11), AppSignal::ToggleFullscreen},
        {KeyPress(SDL_KEYDOWN, SDLK_F11, 1), AppSignal::None},
        {KeyPress(SDL_KEYDOWN, SDLK_F10), AppSignal::None},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The index is reported because the cases carry no names.
        EXPECT_EQ(ReadAppSignal(cases[i].event), cases[i].signal) << "case " << i;
    }
}

}  // namespace
}  // namespace engine
