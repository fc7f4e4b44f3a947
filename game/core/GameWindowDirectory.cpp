/*
 * Opens the game's windows by handing the window manager an id, a layer, a mode and, where needed,
 * a set of named parameters. The open methods give null without a window manager and otherwise
 * pass on the result of its Open. The game states ask for the end-game and shop windows,
 * GameCompletion for the completed-game one.
 */
#include "game/core/GameWindowDirectory.h"

#include "engine/core/GameObject.h"
#include "game/core/GameLevelInfo.h"

namespace game {

void GameWindowDirectory::OnCreate() {
    ClaimInstance();
    // A manager assigned before creation is kept; only an empty handle is filled in here.
    if (!windowManager)
        windowManager = engine::Handle<engine::WindowManager>(GetComponent<engine::WindowManager>());
}

void GameWindowDirectory::OnDestroy() {
    ReleaseInstance();
}

engine::Window* GameWindowDirectory::OpenEndGameWindow(bool win, const GameLevelInfo& level,
                                                       std::function<void()> callback) {
    if (!windowManager)
        return nullptr;
    engine::WindowParameters parameters;
    parameters.Set("ButtonCallback", std::move(callback));
    // Set on a win only; the lose screen is handed the callback alone.
    if (win)
        parameters.Set("CoinsReward", level.CoinsReward());
    return windowManager->Open(win ? kWinScreen : kLoseScreen, kGameplayLayer, engine::WindowMode::Single,
                               std::move(parameters));
}

engine::Window* GameWindowDirectory::OpenGameCompletedWindow(double secondsPlayed) {
    if (!windowManager)
        return nullptr;
    // The button callback captures this copy instead of the directory, so it does not depend on
    // the directory still existing when the button is pressed.
    const engine::Handle<engine::WindowManager> manager = windowManager;
    engine::WindowParameters parameters;
    parameters
        .Set("ButtonCallback", std::function<void()>([manager] {
                 // The window is looked up at the press because it does not exist yet when the
                 // callback is built. A missing manager or window makes the press do nothing.
                 engine::WindowManager* windows = manager.get();
                 if (engine::Window* window = windows ? windows->Find(kWinScreen) : nullptr)
                     window->Close();
             }))
        .Set("PlayTime", secondsPlayed);
    // Uses the same id as a won level, so the win screen has to cope with either PlayTime or
    // CoinsReward being present.
    return windowManager->Open(kWinScreen, kGameplayLayer, engine::WindowMode::Single, std::move(parameters));
}

engine::Window* GameWindowDirectory::OpenWelcomeBackWindow(double secondsAway, bool capped, int wood,
                                                           int stone) {
    if (!windowManager)
        return nullptr;
    engine::WindowParameters parameters;
    parameters.Set("SecondsAway", secondsAway).Set("Capped", capped).Set("Wood", wood).Set("Stone", stone);
    return windowManager->Open(kWelcomeBackWindow, kGameplayLayer, engine::WindowMode::Overlay,
                               std::move(parameters));
}

engine::Window* GameWindowDirectory::OpenShopWindow() {
    if (!windowManager)
        return nullptr;
    return windowManager->Open(kShopWindow, kMainMenuLayer, engine::WindowMode::Overlay);
}

engine::Window* GameWindowDirectory::OpenOptionsWindow(bool soundState, bool vibrationState,
                                                       std::function<void(bool)> soundChanged,
                                                       std::function<void(bool)> vibrationChanged) {
    if (!windowManager)
        return nullptr;
    engine::WindowParameters parameters;
    // These names must match the ones OptionsWindow::Initialize reads; it returns false when one
    // of the four is absent.
    parameters.Set("VibrationState", vibrationState)
        .Set("SoundState", soundState)
        .Set("SoundChangedCallback", std::move(soundChanged))
        .Set("VibrationChangedCallback", std::move(vibrationChanged));
    return windowManager->Open(kOptionsWindow, kMainMenuLayer, engine::WindowMode::Overlay,
                               std::move(parameters));
}

}  // namespace game
