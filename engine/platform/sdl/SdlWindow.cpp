#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/render/RenderError.h"

#ifdef __EMSCRIPTEN__
#include <epoxy/gl.h>

#include <cstring>

// SDL finds the few GL calls it makes itself by name, through EGL. Emscripten's own look-up knows
// every WebGL call by name, and so keeps every one of them in the page, used or not; the game's
// GL calls are linked directly, so the look-up only has to answer SDL's own questions. Any other
// name is unknown, as a name the browser lacks would be.
extern "C" void* eglGetProcAddress(const char* name) {
    struct Entry {
        const char* name;
        void* function;
    };
    static const Entry kEntries[] = {
        {"glGetString", reinterpret_cast<void*>(&glGetString)},
        {"glGetStringi", reinterpret_cast<void*>(&glGetStringi)},
        {"glGetIntegerv", reinterpret_cast<void*>(&glGetIntegerv)},
        {"glGetError", reinterpret_cast<void*>(&glGetError)},
        {"glBindFramebuffer", reinterpret_cast<void*>(&glBindFramebuffer)},
        {"glGetFramebufferAttachmentParameteriv",
         reinterpret_cast<void*>(&glGetFramebufferAttachmentParameteriv)},
    };
    for (const Entry& entry : kEntries) {
        if (std::strcmp(entry.name, name) == 0)
            return entry.function;
    }
    return nullptr;
}
#endif

namespace engine {
namespace {

struct ContextVersion {
    int profile;
    int major;
    int minor;
};

constexpr ContextVersion kContexts[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
};

std::string SdlFailure(const std::string& what) {
    return what + ": " + SDL_GetError();
}

}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) {
    if (options.offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw RenderError(SdlFailure("SDL cannot start its video"));

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    std::string failure;
    for (const ContextVersion& version : kContexts) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, version.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.size.x, options.size.y, flags);
        if (!window_) {
            failure = SdlFailure("SDL cannot open a window");
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_)
            break;
        failure = SdlFailure("no OpenGL " + std::to_string(version.major) + "." +
                             std::to_string(version.minor) + " context");
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError(failure);
    }
    // Vsync where the system offers it; a failure only means frames are paced by our clock.
    SDL_GL_SetSwapInterval(1);
}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::SetSwapInterval(int interval) {
    if (interval == swapInterval_)
        return true;
    swapInterval_ = interval;
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::windowSize() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

}  // namespace engine
