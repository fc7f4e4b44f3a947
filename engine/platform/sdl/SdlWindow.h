#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Hearthold";
    glm::ivec2 size{1280, 720};  ///< window points [> 0]
    bool visible = true;         ///< hidden for screenshots and tests
    // Off-screen: SDL's "offscreen" video driver (EGL, no display needed) unless SDL_VIDEODRIVER
    // says otherwise.
    bool offscreen = false;
};

// A resizable, high-DPI aware SDL2 window with a current OpenGL context: 3.3 core where the
// driver has it, else OpenGL ES 3.0, and the shaders pick their dialect to match.
class SdlWindow {
public:
    // Throws RenderError when no window or no usable context can be made, saying what SDL said.
    explicit SdlWindow(const WindowOptions& options);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    void Swap();
    // Display refreshes each swap waits for; 0 is no vertical sync. Asked of the driver only when it
    // changes; false when the driver refuses (frames are then paced by our own clock).
    bool SetSwapInterval(int interval);
    void ToggleFullscreen();
    // Pixels to draw into, which differ from window points on high-DPI screens.
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    int swapInterval_ = 1;
};

}  // namespace engine
