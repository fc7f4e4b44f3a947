/*
 * Translates each SDL event into at most one application signal, acts on it, then offers the same
 * event to the input backend. ReadAppSignal is a plain mapping without side effects; Handle
 * carries the result to the engine or the window. UpdateScreen passes on the window's size in
 * points and in pixels, which differ on dense displays.
 */
#include "engine/platform/sdl/SdlEventPump.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/sdl/SdlInputBackend.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine {

AppSignal ReadAppSignal(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return AppSignal::Quit;
        // SDL announces both moves in two steps; the app pauses at the first notice of leaving and
        // resumes at the last notice of returning.
        case SDL_APP_WILLENTERBACKGROUND:
            return AppSignal::Pause;
        case SDL_APP_DIDENTERFOREGROUND:
            return AppSignal::Resume;
        case SDL_DISPLAYEVENT:
            return event.display.event == SDL_DISPLAYEVENT_ORIENTATION ? AppSignal::Resize : AppSignal::None;
        case SDL_KEYDOWN:
            // Repeats are ignored, or holding F11 would flip the window back and forth.
            return event.key.keysym.sym == SDLK_F11 && !event.key.repeat ? AppSignal::ToggleFullscreen
                                                                         : AppSignal::None;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    // SDL also sends SDL_QUIT when the last window closes, so one closing can ask
                    // the engine to quit twice.
                    return AppSignal::Quit;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    return AppSignal::Pause;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    return AppSignal::Resume;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another screen may have another density
                    return AppSignal::Resize;
                default:
                    return AppSignal::None;
            }
        default:
            return AppSignal::None;
    }
}

SdlEventPump::SdlEventPump(Engine& engine, SdlWindow& window, Input& input)
    : engine_(&engine), window_(&window), input_(&input) {
    // Without this first report the backend would not know the screen size until a resize signal
    // came.
    UpdateScreen();
}

void SdlEventPump::UpdateScreen() {
    const glm::ivec2 points = window_->windowSize();
    const glm::ivec2 pixels = window_->drawableSize();
    if (auto* window = dynamic_cast<SdlInputBackend*>(input_->backend())) {
        window->SetScreen(Vec2(points), Vec2(pixels));
    } else if (auto* script = dynamic_cast<ScriptedInput*>(input_->backend())) {
        // A window of 800x600 points drawn at 1600x1200 pixels gives a scale of 2. The divisor is
        // at least 1, so a window of zero size does not divide by zero.
        const Vec2 scale = Vec2(pixels) / glm::max(Vec2(points), Vec2(1.0f));
        script->Resize(Vec2(pixels), std::max(scale.x, scale.y));
    }
}

void SdlEventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
}

void SdlEventPump::Handle(const SDL_Event& event) {
    switch (ReadAppSignal(event)) {
        case AppSignal::Quit:
            engine_->RequestQuit();
            break;
        case AppSignal::Pause:
            engine_->SetPaused(true);
            break;
        case AppSignal::Resume:
            engine_->SetPaused(false);
            break;
        case AppSignal::Resize:
            UpdateScreen();
            break;
        case AppSignal::ToggleFullscreen:
            window_->ToggleFullscreen();
            break;
        case AppSignal::None:
            break;
    }
    // Events that gave a signal are passed on too, so an F11 press also reaches the input queue.
    if (auto* window = dynamic_cast<SdlInputBackend*>(input_->backend()))
        window->Feed(event);
}

}  // namespace engine
