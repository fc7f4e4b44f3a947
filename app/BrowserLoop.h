#pragma once

#include <memory>

#include "app/GameProgram.h"

namespace app {

// Hands the game to the browser: one Step a display frame until the game ends, then Finish and the
// runtime closes with its exit code. Returns at once; the page lives on.
//
// The page's script calls two functions of this program when the tab goes to the background or is
// left (hearthold_page_hidden) and when it comes back (hearthold_page_shown): a hidden tab gets no
// frames, so the pause and its save must happen there and then, before the page stores its files.
void RunInBrowser(std::unique_ptr<GameProgram> program);

}  // namespace app
