/*
 * Runs the game's screens through enter and exit hooks: entering shows an interface node or opens
 * a window, and leaving takes it away. The win and lose states share OpenWindow and its matching
 * exit, which trade the wallet layer for the end-game window; winning first pays the reward and
 * advances the level index. The menu and shop subscribe to an event on entry, turn it into a
 * transition to the state they were given, and unsubscribe on exit.
 */
#include "game/core/GameStateBehaviours.h"

#include "engine/core/Scene.h"
#include "engine/platform/InterfaceNode.h"
#include "game/core/GameLevelInfo.h"
#include "game/core/GameWindowDirectory.h"

namespace game {
namespace {

constexpr const char* kMenuNode = "Menu";
constexpr const char* kGameplayNode = "GameplayLayer";
constexpr const char* kWalletNode = "WalletLayer";
constexpr const char* kMenuTouchArea = "MenuTouchArea";

}  // namespace

void MenuStateBehaviour::OnEnter() {
    machine()->backButtonEnabled = true;
    engine::InterfaceNode::Show(*scene_, kMenuNode);
    engine::LoadingManager* loading = engine::LoadingManager::Instance;
    // Brings the stored index in line with the loaded level; a level outside the collection has a
    // negative index and leaves the value alone.
    if (loading && loading->currentLevel() && m_allLevels && m_currentLevelIndex) {
        const int index = m_allLevels->IndexOf(*loading->currentLevel());
        if (index >= 0)
            m_currentLevelIndex->Set(index);
    }
    touchArea_ = engine::Handle<engine::InterfaceNode>(engine::InterfaceNode::Find(*scene_, kMenuTouchArea));
    if (touchArea_) {
        touchToken_ = touchArea_->onPointerDown.Subscribe([this](engine::InterfaceNode&) {
            // Read at the press, so the next state may be assigned after the menu is entered.
            if (m_nextState)
                machine()->TransitionTo(*m_nextState);
        });
    }
}

void MenuStateBehaviour::OnExit() {
    engine::InterfaceNode::Hide(*scene_, kMenuNode);
    if (touchArea_)
        touchArea_->onPointerDown.Unsubscribe(touchToken_);
    touchArea_.Reset();
}

void InGameStateBehaviour::OnEnter() {
    engine::InterfaceNode::Show(*scene_, kGameplayNode);
}

void InGameStateBehaviour::OnExit() {
    engine::InterfaceNode::Hide(*scene_, kGameplayNode);
}

void EndGameStateBehaviour::OpenWindow() {
    // OnExit does not turn this back on; entering the menu does.
    machine()->backButtonEnabled = false;
    engine::InterfaceNode::Hide(*scene_, kWalletNode);
    GameWindowDirectory* directory = GameWindowDirectory::Instance;
    engine::LoadingManager* loading = engine::LoadingManager::Instance;
    const auto* level = loading ? dynamic_cast<const GameLevelInfo*>(loading->currentLevel().get()) : nullptr;
    // The window call takes a level by reference, so this one serves when there is no current
    // level or it is not a GameLevelInfo.
    const GameLevelInfo fallback("None");
    // The button's callback does nothing visible: leaving the screen is the flow's business.
    if (directory)
        m_endGameWindow = engine::Handle<engine::Window>(
            directory->OpenEndGameWindow(win_, level ? *level : fallback, [] {}));
}

void EndGameStateBehaviour::OnExit() {
    engine::InterfaceNode::Show(*scene_, kWalletNode);
    if (m_endGameWindow && m_endGameWindow->isOpen())
        m_endGameWindow->Close(false, false);
}

void WinStateBehaviour::OnEnter() {
    engine::LoadingManager* loading = engine::LoadingManager::Instance;
    const auto* level = loading ? dynamic_cast<const GameLevelInfo*>(loading->currentLevel().get()) : nullptr;
    if (level && m_moneyAmountScriptableData) {
        // Paid before the window opens, so the balance is already current by then: 250 coins and a
        // reward of 100 give 350.
        m_moneyAmountScriptableData->Set(m_moneyAmountScriptableData->value() + level->CoinsReward());
    }
    if (level && m_allLevels && m_currentLevelScriptableData) {
        // Winning the level at index 2 stores 3, the position after it.
        m_currentLevelScriptableData->Set(m_allLevels->IndexOf(*level) + 1);
    }
    OpenWindow();
}

void LoseStateBehaviour::OnEnter() {
    OpenWindow();
}

void ShopStateBehaviour::OnEnter() {
    if (GameWindowDirectory* directory = GameWindowDirectory::Instance) {
        m_shopWindow = engine::Handle<engine::Window>(directory->OpenShopWindow());
    }
    // Cleared on each visit; a value left from an earlier visit would keep OnExit from closing
    // this window.
    m_manuallyClosed = false;
    if (m_shopWindow) {
        closedToken_ = m_shopWindow->onClosed.Subscribe([this](engine::Window&, bool) {
            // Set before the transition, so OnExit knows the window is closing by itself and
            // leaves it alone.
            m_manuallyClosed = true;
            if (m_mainMenuState)
                machine()->TransitionTo(*m_mainMenuState);
        });
    }
}

void ShopStateBehaviour::OnExit() {
    if (!m_shopWindow)
        return;
    // Unsubscribed before Close, which would otherwise run the handler and ask for a move to the
    // menu while this state is already leaving.
    m_shopWindow->onClosed.Unsubscribe(closedToken_);
    if (!m_manuallyClosed && m_shopWindow->isOpen())
        m_shopWindow->Close(false, false);
}

}  // namespace game
