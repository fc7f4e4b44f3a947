/*
 * Fills the window from named parameters and passes its button's clicks to a stored callback. A
 * missing callback makes Initialize fail before it changes anything.
 */
#include "game/core/EndGameWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/UnitPrefix.h"

namespace game {

bool EndGameWindow::Initialize(const engine::WindowParameters& parameters) {
    const auto* callback = parameters.Get<std::function<void()>>("ButtonCallback");
    if (!callback)
        return false;
    m_buttonCallback = *callback;
    if (m_rewardsParent && m_rewardsLabel) {
        // Presence decides, not the value: a reward of 0 still shows as "+0".
        const int* reward = parameters.Get<int>("CoinsReward");
        m_rewardsParent->SetActive(reward != nullptr);
        if (reward)
            m_rewardsLabel->SetText("+" + std::to_string(*reward));
    }
    if (engine::Text* label = playTimeLabel_.get()) {
        const double* seconds = parameters.Get<double>("PlayTime");
        label->gameObject().SetActive(seconds != nullptr);
        if (seconds) {
            std::string text = kPlayTimeFormat;
            // kPlayTimeFormat must contain "{0}"; without it find returns npos and replace throws.
            text.replace(text.find("{0}"), 3,
                         UnitPrefix::SetCooldownVisual(static_cast<float>(*seconds), false));
            label->SetText(std::move(text));
        }
    }
    return true;
}

void EndGameWindow::OnEnable() {
    if (!m_endGameButton)
        return;
    // The callback is looked up at click time, so Initialize may run before or after this.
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
