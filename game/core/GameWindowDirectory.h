#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "engine/platform/WindowManager.h"

namespace game {

class GameLevelInfo;

// The game's windows by what they are for: which id, layer and mode each opens with and what it
// is handed.
class GameWindowDirectory : public engine::Component, public engine::InstanceSlot<GameWindowDirectory> {
public:
    static constexpr const char* kGameplayLayer = "Gameplay";
    static constexpr const char* kMainMenuLayer = "MainMenu";
    static constexpr const char* kWinScreen = "WinScreen";
    static constexpr const char* kLoseScreen = "LoseScreen";
    static constexpr const char* kShopWindow = "ShopWindow";
    static constexpr const char* kOptionsWindow = "OptionsWindow";
    static constexpr const char* kWelcomeBackWindow = "WelcomeBackWindow";

    engine::Handle<engine::WindowManager> windowManager;

    void OnCreate() override;
    void OnDestroy() override;

    // Each returns the window opened, or null when it could not be.
    engine::Window* OpenEndGameWindow(bool win, const GameLevelInfo& level, std::function<void()> callback);
    // The win screen at the end of the last world: the time played instead of a reward; its button
    // closes it and play goes on.
    engine::Window* OpenGameCompletedWindow(double secondsPlayed);
    engine::Window* OpenShopWindow();
    // The greeting after an absence: how long, whether past the cap, what was gathered.
    engine::Window* OpenWelcomeBackWindow(double secondsAway, bool capped, int wood, int stone);
    engine::Window* OpenOptionsWindow(bool soundState, bool vibrationState,
                                      std::function<void(bool)> soundChanged,
                                      std::function<void(bool)> vibrationChanged);
};

}  // namespace game
