#include "game/core/EndGameWindow.h"

#include <string>

namespace game {

bool EndGameWindow::Initialize(const engine::WindowParameters& parameters) {
    const auto* callback = parameters.Get<std::function<void()>>("ButtonCallback");
    if (!callback)
        return false;
    m_buttonCallback = *callback;
    if (m_rewardsParent && m_rewardsLabel) {
        const int* reward = parameters.Get<int>("CoinsReward");
        m_rewardsParent->SetActive(reward != nullptr);
        if (reward)
            m_rewardsLabel->SetText("+" + std::to_string(*reward));
    }
    return true;
}

void EndGameWindow::OnEnable() {
    if (!m_endGameButton)
        return;
    buttonToken_ = m_endGameButton->onClick.Subscribe([this] {
        if (m_buttonCallback)
            m_buttonCallback();
    });
}

void EndGameWindow::OnDisable() {
    if (m_endGameButton)
        m_endGameButton->onClick.Unsubscribe(buttonToken_);
    buttonToken_ = 0;
}

}  // namespace game
