#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/platform/WindowManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// The window at the end of a level, won or lost: one button, and the reward when there is one.
class EndGameWindow : public engine::Window {
public:
    engine::Handle<engine::Button> m_endGameButton;
    engine::Handle<engine::GameObject> m_rewardsParent;
    engine::Handle<engine::Text> m_rewardsLabel;
    engine::Handle<engine::Text> playTimeLabel_;  ///< shows "PlayTime" when given, else hidden

    static constexpr const char* kPlayTimeFormat = "Time played: {0}";

    // Needs "ButtonCallback"; "CoinsReward" (an int) and "PlayTime" (real seconds, a double) are
    // shown when given.
    bool Initialize(const engine::WindowParameters& parameters) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<void()> m_buttonCallback;
    engine::EventToken buttonToken_ = 0;
};

}  // namespace game
