#pragma once

#include "app/GameReport.h"

namespace app {

// What drives the game's frames: a window with real time, or a fixed step without one. The
// program's loop (or the browser, once a display frame) calls Step until it returns false, then
// Finish once.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Runs one frame; false once the game is to end (closed, quit requested, time up) and no frame
    // was run.
    virtual bool Step() = 0;
    // The quit path (the quit save); returns how the run went.
    virtual RunStats Finish() = 0;
};

}  // namespace app
