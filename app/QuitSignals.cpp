/*
 * Turns the two signals into a flag that the frame loop polls, since little else is allowed inside
 * a handler.
 */
#include "app/QuitSignals.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t quitSignalled = 0;

void NoteQuit(int) {
    quitSignalled = 1;
}

}  // namespace

QuitSignals::QuitSignals() {
    // Cleared first, so a signal from an earlier run does not end this one.
    quitSignalled = 0;
    previousInterrupt_ = std::signal(SIGINT, NoteQuit);
    previousTerminate_ = std::signal(SIGTERM, NoteQuit);
}

QuitSignals::~QuitSignals() {
    std::signal(SIGINT, previousInterrupt_);
    std::signal(SIGTERM, previousTerminate_);
}

bool QuitSignals::requested() {
    return quitSignalled != 0;
}

}  // namespace app
