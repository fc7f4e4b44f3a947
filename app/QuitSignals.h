#pragma once

namespace app {

// Puts SIGINT and SIGTERM on the game's quit path for as long as it lives: the front end sees
// `requested()` on its next frame and quits with the quit save, as a closed window does. Made before
// the window, it also keeps SDL from putting handlers of its own on those signals.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static bool requested();

private:
    void (*previousInterrupt_)(int);
    void (*previousTerminate_)(int);
};

}  // namespace app
