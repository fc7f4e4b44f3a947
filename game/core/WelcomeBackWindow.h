#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/platform/WindowManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// Greets a player coming back: how long they were gone, what the villagers gathered meanwhile,
// and whether the absence was longer than the time the village works on its own.
class WelcomeBackWindow : public engine::Window {
public:
    static constexpr const char* kTitle = "Welcome back!";
    static constexpr const char* kAwayFormat = "You were away for {0}";
    static constexpr const char* kGatheredFormat = "Your villagers gathered {0} Wood and {1} Stone";
    static constexpr const char* kGatheredWoodFormat = "Your villagers gathered {0} Wood";
    static constexpr const char* kGatheredStoneFormat = "Your villagers gathered {0} Stone";
    static constexpr const char* kNothingGathered = "Your villagers had nothing left to gather";
    static constexpr const char* kCappedText = "capped at 8 h";

    engine::Handle<engine::Text> awayText;
    engine::Handle<engine::Text> gatheredText;
    engine::Handle<engine::Text> cappedText;  ///< shown only for an absence past the cap
    engine::Handle<engine::Button> okButton;  ///< closes the window

    // Needs "SecondsAway" (double), "Capped" (bool), "Wood" and "Stone" (int).
    bool Initialize(const engine::WindowParameters& parameters) override;
    // What the villagers brought in, naming only the resources they gathered.
    static std::string GatheredText(int wood, int stone);
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken okToken_ = 0;
};

}  // namespace game
