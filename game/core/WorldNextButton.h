#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/core/CompletionSubscription.h"
#include "game/core/WorldBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// Leads on to the next world once the current one is complete; pressed once per world.
class WorldNextButton : public WorldBehaviour {
public:
    static constexpr const char* kMaxText = "MAX";
    static constexpr const char* kNextText = "NEXT WORLD";
    static constexpr const char* kLockedText = "NEXT WORLD LOCKED";

    void WorldAwake(World&) override {}
    void WorldBegin(World& world) override;
    void WorldEnd(World&) override {}

    void UpdateVisual(float);
    void OnButtonClick();
    // Whether a press now would lead on.
    bool CanGoNext() const;

    engine::Handle<engine::Image> buttonImage;
    engine::Handle<engine::Text> buttonText;
    std::string canNextButtonSprite = "ButtonGreen";
    std::string lockButtonSprite = "ButtonGrey";
    bool hasSwitchWorld = false;

private:
    CompletionSubscription completion_;
};

// The menu button that opens the world list; a red dot says the current world is complete.
class WorldMenuButton : public WorldBehaviour {
public:
    void WorldAwake(World& world) override;
    void WorldBegin(World&) override {}
    void WorldEnd(World&) override {}

    void UpdateVisual(float value);

    engine::Handle<engine::GameObject> redDot;

private:
    CompletionSubscription completion_;
};

}  // namespace game
