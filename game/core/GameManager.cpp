/*
 * Brings the saved world up shortly after the first tick and runs later changes of world as timed
 * routines. SetWorldIndex checks an index, records it in the progression and starts either the
 * first-load or the switch routine. Both place the world through LoadAndSetUp, then raise
 * WorldAwakeBegin and WorldBegin one step apart. A switch first raises WorldEnd for the old world
 * and keeps input off until the new one has begun.
 */
#include "game/core/GameManager.h"

#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameResources.h"
#include "game/core/World.h"
#include "game/ui/PlayerNotices.h"

namespace game {

namespace {

constexpr double kStepWait = 0.1;        ///< between the steps of loading a world
constexpr double kTransitionWait = 0.7;  ///< the transition screen covers the old world this long
constexpr int kLastOnboardingStepResumed = 7;

// Gives 0 without a GameResources instance, which makes SetWorldIndex refuse every index.
int WorldCount() {
    return GameResources::Instance ? static_cast<int>(GameResources::Instance->Worlds().size()) : 0;
}

}  // namespace

void GameManager::OnCreate() {
    if (!ClaimInstance())
        return;
    scene().SetTargetFrameRate(displaySettings_.targetFrameRate);
    scene().SetRenderScale(displaySettings_.renderScale);
    scene().SetVSyncCount(displaySettings_.vSyncCount);
}

void GameManager::OnDestroy() {
    ReleaseInstance();
}

void GameManager::OnFirstTick() {
    // A component that did not get the instance slot must not load a world as well.
    if (Instance == this)
        StartRoutine(LoadingSequence());
}

engine::Routine GameManager::LoadingSequence() {
    co_await engine::Wait(kStepWait);
    // A world that became current during the wait is kept; the saved index is not loaded over it.
    if (!World::Current && HasProgression())
        SetWorldIndex(PlayableWorldIndex());
    co_await engine::Wait(kStepWait);
    // Pausing or quitting before this point, two waits of 0.1 seconds in, skips the save.
    isInitialized_ = true;
    if (onboarding && HasProgression() && !onboarding->skipOnboarding() &&
        progression->onBoardingStep() <= kLastOnboardingStepResumed) {
        onboarding->NextStep(true);
    }
}

// The saved world, or, when the document names none the game has, the last one it has records of.
int GameManager::PlayableWorldIndex() const {
    const int saved = progression->currentWorldIndex();
    // With 3 worlds, a saved index of 0 to 2 passes; 3 or -1 falls through to the last world with
    // records.
    if (saved >= 0 && saved < WorldCount())
        return saved;
    const int last = progression->LastWorldWithRecords(WorldCount());
    // The first text counts worlds from 1 and the second keeps the index: last = 2 reads as world
    // 3, then as index 2.
    PlayerNotices::Tell("The saved world was not found: world " + std::to_string(last + 1) + " was started.",
                        "the saved game names world index " + std::to_string(saved) +
                            ", which this game does not have (" + std::to_string(WorldCount()) +
                            " worlds); world index " + std::to_string(last) +
                            ", the last one with saved records, was started");
    return last;
}

bool GameManager::HasProgression() const {
    return progression && progression->HasProgression();
}

int GameManager::WorldIndex() const {
    return HasProgression() ? progression->currentWorldIndex() : 0;
}

bool GameManager::IsLastWorld() const {
    // With 3 worlds, index 2 is the last. Without a progression WorldIndex gives 0, so this is
    // then true only for a game of one world.
    return WorldCount() == WorldIndex() + 1;
}

void GameManager::GoToNextWorld() {
    if (!World::Current)
        return;
    const int next = World::Current->Index() + 1;
    if (next < WorldCount())
        SetWorldIndex(next);
}

void GameManager::SetWorldIndex(int value) {
    if (!HasProgression() || value < 0 || value >= WorldCount())
        return;
    // The same index is refused only while a world is loaded: at startup the saved index already
    // equals the value and still has to be loaded.
    if (World::Current && progression->currentWorldIndex() == value)
        return;
    // Recorded before the routine runs, so IsLastWorld already answers for the new world during
    // the transition.
    progression->SetCurrentWorldIndex(value);
    StartRoutine(World::Current ? SwitchSequence(value) : FirstLoadSequence(value));
}

void GameManager::LoadAndSetUp(int worldIndex) {
    World::Load(worldIndex);
    if (camera)
        camera->SetCamera();
    World* world = World::Current;
    if (!world)
        return;
    if (engine::GameObject* parent = worldParent_.get())
        world->transform().SetParent(&parent->transform(), true);
    if (worldSetup)
        worldSetup->SetUp(*world);
}

engine::Routine GameManager::FirstLoadSequence(int worldIndex) {
    if (deck)
        deck->Deconstruct();
    LoadAndSetUp(worldIndex);
    co_await engine::Wait(kStepWait);
    // Time has passed since the load, so Current is tested again after each wait.
    if (World::Current)
        WorldAwakeBegin.Invoke(*World::Current);
    co_await engine::Wait(kStepWait);
    if (World::Current)
        WorldBegin.Invoke(*World::Current);
}

engine::Routine GameManager::SwitchSequence(int worldIndex) {
    // No taps while the transition covers the screen: the old world's panels are on their way out.
    switchingWorld_ = true;
    DisableInput();
    if (deck)
        deck->Deconstruct();
    // Raised before LoadAndSetUp replaces the current world, so listeners receive the one that is
    // ending.
    if (World::Current)
        WorldEnd.Invoke(*World::Current);
    // Done before the transition is triggered, so tweens it may start are not killed with the old
    // world's.
    scene().tweens().KillAll();
    if (transition)
        transition->TriggerTransition();
    co_await engine::Wait(kTransitionWait);
    LoadAndSetUp(worldIndex);
    co_await engine::Wait(kStepWait);
    if (World::Current)
        WorldAwakeBegin.Invoke(*World::Current);
    co_await engine::Wait(kStepWait);
    if (World::Current)
        WorldBegin.Invoke(*World::Current);
    // Input returns about 0.9 seconds after the switch began: 0.7 for the transition and two steps
    // of 0.1.
    switchingWorld_ = false;
    EnableInputs();
}

void GameManager::EnableInputs() {
    scene().eventSystem().SetEnabled(true);
}
void GameManager::DisableInput() {
    scene().eventSystem().SetEnabled(false);
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused && isInitialized_ && progression)
        progression->Save();
}

void GameManager::OnApplicationQuit() {
    if (isInitialized_ && progression)
        progression->Save();
}

}  // namespace game
