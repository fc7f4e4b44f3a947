// Hearthold: start up (command line, content, store, scenes, front end), run the frames, shut down.
#include <string_view>
#include <utility>
#include <vector>

#include "app/GameProgram.h"

#ifdef __EMSCRIPTEN__
#include "app/BrowserLoop.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    app::GameStart start = app::GameProgram::Start(arguments);
    if (!start.program)
        return start.exitCode;
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: it asks for a frame once a display refresh.
    app::RunInBrowser(std::move(start.program));
    return 0;
#else
    while (start.program->Step()) {
    }
    return start.program->Finish();
#endif
}
