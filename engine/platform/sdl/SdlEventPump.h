#pragma once

union SDL_Event;

namespace engine {

class Engine;
class Input;
class SdlWindow;

// What a window event asks of the application, apart from input.
enum class AppSignal {
    None,
    Quit,              ///< the window was closed
    Pause,             ///< focus lost or minimised: a phone sends the app to the background
    Resume,            ///< focus back or restored
    Resize,            ///< the drawable may have changed size, density or orientation
    ToggleFullscreen,  ///< F11
};

AppSignal ReadAppSignal(const SDL_Event& event);

// Drains SDL's queue once a frame, before the engine's frame: the application signals go to the
// engine and the window, everything else to the input backend. It tells the backend the window's
// screen when it is made and again on every resize signal. The backend is whichever `input` has
// at the time, so one that replaces the window's own (the built-in player's script) is followed:
// the window's SDL backend gets the events and the screen, a script only the screen.
class SdlEventPump {
public:
    SdlEventPump(Engine& engine, SdlWindow& window, Input& input);

    void Pump();
    // Acts on one event; Pump calls it for each.
    void Handle(const SDL_Event& event);

private:
    void UpdateScreen();

    Engine* engine_;
    SdlWindow* window_;
    Input* input_;
};

}  // namespace engine
