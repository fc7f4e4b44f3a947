#include "app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

namespace app {
namespace {

// The one game of this page, from its start until its Finish.
GameProgram* running = nullptr;

void BrowserFrame(void*) {
    if (running->Step())
        return;
    emscripten_cancel_main_loop();
    const int exitCode = running->Finish();
    delete running;
    running = nullptr;
    emscripten_force_exit(exitCode);
}

}  // namespace

void RunInBrowser(std::unique_ptr<GameProgram> program) {
    running = program.release();
    emscripten_set_main_loop_arg(BrowserFrame, nullptr, 0, false);
}

}  // namespace app

extern "C" {

// The pause commits what is pending, so the page stores a whole game.
EMSCRIPTEN_KEEPALIVE void hearthold_page_hidden() {
    if (app::running)
        app::running->engine().SetPaused(true);
}

EMSCRIPTEN_KEEPALIVE void hearthold_page_shown() {
    if (app::running)
        app::running->engine().SetPaused(false);
}
}
#endif
