#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/observable/ObservableValue.h"
#include "engine/platform/GameStateMachine.h"
#include "engine/platform/LoadingManager.h"
#include "engine/platform/WindowManager.h"

namespace engine {
class InterfaceNode;
class Scene;
}  // namespace engine

namespace game {

// The screens of the game's flow. Each reaches its interface nodes and windows through the scene
// it was made for.

// The title screen: a press on its touch area starts the game.
class MenuStateBehaviour : public engine::GameState {
public:
    explicit MenuStateBehaviour(engine::Scene& scene) : GameState("Menu"), scene_(&scene) {}

    engine::GameState* m_nextState = nullptr;
    engine::ObservableInt* m_currentLevelIndex = nullptr;
    std::shared_ptr<engine::LevelCollection> m_allLevels;

    void OnEnter() override;
    void OnExit() override;

private:
    engine::Scene* scene_;
    engine::Handle<engine::InterfaceNode> touchArea_;
    engine::EventToken touchToken_ = 0;
};

class InGameStateBehaviour : public engine::GameState {
public:
    explicit InGameStateBehaviour(engine::Scene& scene) : GameState("InGame"), scene_(&scene) {}

    void OnEnter() override;
    void OnExit() override;

private:
    engine::Scene* scene_;
};

// Shared by the won and lost screens: the end-game window over a hidden wallet.
class EndGameStateBehaviour : public engine::GameState {
public:
    engine::Handle<engine::Window> m_endGameWindow;

    void OnExit() override;

protected:
    EndGameStateBehaviour(std::string name, engine::Scene& scene, bool win)
        : GameState(std::move(name)), scene_(&scene), win_(win) {}
    // The back button is off, the wallet hidden and the window open.
    void OpenWindow();

private:
    engine::Scene* scene_;
    bool win_;
};

class WinStateBehaviour : public EndGameStateBehaviour {
public:
    explicit WinStateBehaviour(engine::Scene& scene) : EndGameStateBehaviour("Win", scene, true) {}

    std::shared_ptr<engine::LevelCollection> m_allLevels;
    engine::ObservableInt* m_currentLevelScriptableData = nullptr;
    engine::ObservableInt* m_moneyAmountScriptableData = nullptr;

    void OnEnter() override;
};

class LoseStateBehaviour : public EndGameStateBehaviour {
public:
    explicit LoseStateBehaviour(engine::Scene& scene) : EndGameStateBehaviour("Lose", scene, false) {}

    void OnEnter() override;
};

// The shop over the menu; closing it goes back to the menu.
class ShopStateBehaviour : public engine::GameState {
public:
    ShopStateBehaviour() : GameState("Shop") {}

    engine::GameState* m_mainMenuState = nullptr;
    engine::Handle<engine::Window> m_shopWindow;
    bool m_manuallyClosed = false;

    void OnEnter() override;
    void OnExit() override;

private:
    engine::EventToken closedToken_ = 0;
};

}  // namespace game
