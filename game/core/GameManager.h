#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "game/core/GameFlowPorts.h"

namespace game {

class World;

// Frame and render settings the game asks of its front end.
struct DisplaySettings {
    float renderScale = 0.75f;
    int targetFrameRate = 60;
    int vSyncCount = 0;
};

// The game controller: loads the saved world, announces it to every world-scoped component with
// three events at fixed times, switches worlds and saves when the application pauses or quits.
class GameManager : public engine::Component, public engine::InstanceSlot<GameManager> {
public:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFirstTick() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    engine::Event<World&> WorldAwakeBegin;
    engine::Event<World&> WorldBegin;
    engine::Event<World&> WorldEnd;

    bool IsInitialized() const { return isInitialized_; }
    // From the old world's end until the new world has begun.
    bool IsSwitchingWorld() const { return switchingWorld_; }
    bool IsLastWorld() const;
    void GoToNextWorld();
    void EnableInputs();
    void DisableInput();

    // Every loaded world is placed under this object.
    void SetWorldParent(engine::Transform& parent) {
        worldParent_ = engine::Handle<engine::GameObject>(parent.gameObject());
    }
    const DisplaySettings& displaySettings() const { return displaySettings_; }

    // The pieces the lifecycle calls; none is required. Without a progression no world is loaded.
    ProgressionPort* progression = nullptr;
    WorldSetupPort* worldSetup = nullptr;
    DeckPort* deck = nullptr;
    CameraPort* camera = nullptr;
    TransitionPort* transition = nullptr;
    OnboardingPort* onboarding = nullptr;

private:
    bool HasProgression() const;
    int PlayableWorldIndex() const;
    int WorldIndex() const;
    void SetWorldIndex(int value);

    engine::Routine LoadingSequence();
    engine::Routine FirstLoadSequence(int worldIndex);
    engine::Routine SwitchSequence(int worldIndex);
    void LoadAndSetUp(int worldIndex);

    bool isInitialized_ = false;
    bool switchingWorld_ = false;
    engine::Handle<engine::GameObject> worldParent_;
    DisplaySettings displaySettings_;
};

}  // namespace game
