#pragma once

union SDL_Event;

namespace engine {

class Engine;
class SdlInputBackend;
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
// screen when it is made and again on every resize signal.
class SdlEventPump {
public:
    SdlEventPump(Engine& engine, SdlWindow& window, SdlInputBackend& input);

    void Pump();
    // Acts on one event; Pump calls it for each.
    void Handle(const SDL_Event& event);

private:
    void UpdateScreen();

    Engine* engine_;
    SdlWindow* window_;
    SdlInputBackend* input_;
};

}  // namespace engine
