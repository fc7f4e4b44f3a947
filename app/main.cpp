// Hearthold: start up (command line, content, store, scenes, front end), run the frames, shut down.
#include <string_view>
#include <vector>

#include "app/GameProgram.h"

#ifdef __EMSCRIPTEN__
#include <cstdlib>

#include <emscripten/emscripten.h>

namespace {

// The browser owns the loop: it calls for a frame once a display refresh. main returns at once and
// the page lives on; the game's end closes the runtime with its exit code.
void BrowserFrame(void* program) {
    auto* game = static_cast<app::GameProgram*>(program);
    if (game->Step())
        return;
    emscripten_cancel_main_loop();
    const int exitCode = game->Finish();
    delete game;
    emscripten_force_exit(exitCode);
}

}  // namespace
#endif

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    app::GameStart start = app::GameProgram::Start(arguments);
    if (!start.program)
        return start.exitCode;
#ifdef __EMSCRIPTEN__
    emscripten_set_main_loop_arg(BrowserFrame, start.program.release(), 0, false);
    return 0;
#else
    while (start.program->Step()) {
    }
    return start.program->Finish();
#endif
}
