/*
 * Fills the window's texts from its opening parameters, with UnitPrefix formatting the time and
 * the amounts, and listens to the OK button while the window is enabled. Initialize checks for all
 * four parameters before it touches a text, so a refused window is left unchanged.
 */
#include "game/core/WelcomeBackWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/UnitPrefix.h"

namespace game {

namespace {

// Replaces the first {0} and, where there is one, the first {1}. The format must contain {0}:
// without it find returns npos and replace throws.
std::string Filled(std::string format, const std::string& first, const std::string& second = {}) {
    format.replace(format.find("{0}"), 3, first);
    if (const std::size_t at = format.find("{1}"); at != std::string::npos)
        format.replace(at, 3, second);
    return format;
}

}  // namespace

bool WelcomeBackWindow::Initialize(const engine::WindowParameters& parameters) {
    const double* away = parameters.Get<double>("SecondsAway");
    const bool* capped = parameters.Get<bool>("Capped");
    const int* wood = parameters.Get<int>("Wood");
    const int* stone = parameters.Get<int>("Stone");
    if (!away || !capped || !wood || !stone)
        return false;
    if (engine::Text* text = awayText.get())
        text->SetText(Filled(kAwayFormat, UnitPrefix::SetCooldownVisual(static_cast<float>(*away), false)));
    if (engine::Text* text = gatheredText.get())
        text->SetText(GatheredText(*wood, *stone));
    if (engine::Text* text = cappedText.get()) {
        text->SetText(kCappedText);
        text->gameObject().SetActive(*capped);
    }
    return true;
}

std::string WelcomeBackWindow::GatheredText(int wood, int stone) {
    // Amounts of zero or less count as nothing gathered: 120 wood and 0 stone falls through to the
    // wood-only sentence.
    if (wood > 0 && stone > 0)
        return Filled(kGatheredFormat, UnitPrefix::SetMetricPrefix(wood), UnitPrefix::SetMetricPrefix(stone));
    if (wood > 0)
        return Filled(kGatheredWoodFormat, UnitPrefix::SetMetricPrefix(wood));
    if (stone > 0)
        return Filled(kGatheredStoneFormat, UnitPrefix::SetMetricPrefix(stone));
    return kNothingGathered;
}

void WelcomeBackWindow::OnEnable() {
    if (okButton)
        okToken_ = okButton->onClick.Subscribe([this] { Close(); });
}

void WelcomeBackWindow::OnDisable() {
    // The button can be destroyed before the window is disabled, so the handle is checked again
    // here.
    if (okButton)
        okButton->onClick.Unsubscribe(okToken_);
    okToken_ = 0;
}

}  // namespace game
