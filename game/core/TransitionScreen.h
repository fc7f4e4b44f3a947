#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/core/GameFlowPorts.h"

namespace engine {
class Canvas;
class CanvasGroup;
class ClipPlayer;
}  // namespace engine

namespace game {

// The full-screen cover with its covering (in) and uncovering (out) clips. While a clip plays the
// cover's opacity follows it, so the interface model shows the motion the clips time.
class TransitionScreen : public engine::Component {
public:
    void Init(bool loadingText);
    // Play the clip and give its length in seconds (0 for a clip the player does not have).
    float StartIn();
    float StartOut();
    void ShowCover(bool shown);
    bool IsCovering() const;

    void LateTick() override;

    std::string inAnimClip;
    std::string outAnimClip;
    engine::Handle<engine::GameObject> loadingTextObject;

private:
    engine::Handle<engine::ClipPlayer> player_;
    engine::Handle<engine::CanvasGroup> group_;
};

// Covers the screen while one world is swapped for another: in clip, hold (0.5 s or a callback
// run while covered), out clip, hidden.
class TransitionScreenManager : public engine::Component,
                                public TransitionPort,
                                public engine::InstanceSlot<TransitionScreenManager> {
public:
    static constexpr double kHoldSeconds = 0.5;
    static constexpr double kStartWait = 0.3;

    void OnCreate() override;
    void OnDestroy() override;

    void TriggerTransition() override;
    void TriggerTransition(std::function<void()> callback);
    TransitionScreen* GetTransitionScreen() const { return transitionScreen.get(); }

    bool outOnAwake = false;
    engine::Handle<TransitionScreen> transitionScreen;

private:
    engine::Routine StartUpSequence();
    engine::Routine TransitionSequence(std::function<void()> callback, bool hold);
    void Cover();

    engine::Handle<engine::Canvas> canvas_;
};

}  // namespace game
