#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/random/Random.h"

namespace engine {
class Animator;
class JsonField;
class Text;
}  // namespace engine

namespace game {

// How the reaction pop-up looks and what it may say: editor data.
struct MoneyPopupStyle {
    engine::Color positiveColor{0.30f, 0.80f, 0.35f, 1.0f};
    engine::Color negativeColor{0.90f, 0.30f, 0.25f, 1.0f};
    engine::Color skinColor{1.0f, 0.80f, 0.25f, 1.0f};
    std::vector<std::string> positiveReactions;  ///< one is drawn for a gain
    std::vector<std::string> negativeReactions;  ///< one is drawn for a loss or nothing
    std::vector<std::string> skinReactions;      ///< one is drawn for a new skin

    // {"positiveColor": [r, g, b] or [r, g, b, a] in 0..1, ..., "positiveReactions": ["Nice!"], ...};
    // a missing member keeps its default. Throws engine::ContentError.
    static MoneyPopupStyle FromJson(const engine::JsonField& json);
};

// A short pop-up reacting to money won or lost: a cheer and the amount, faded by its animator.
class MoneyParticleManager : public engine::Component {
public:
    static constexpr const char* kFadeTrigger = "fade";

    MoneyParticleManager(MoneyPopupStyle popupStyle, std::uint32_t seed)
        : style(std::move(popupStyle)), random_(seed) {}

    MoneyPopupStyle style;
    engine::Handle<engine::Text> popupText;
    engine::Handle<engine::Animator> animator;  ///< plays the fade; none: the text just shows

    // "<reaction>\n<amount>$", in the positive colour for a gain and the negative one otherwise.
    void Popup(int value);
    void SkinPopup();

private:
    void Show(const engine::Color& color, std::string text);
    // Empty when the list is.
    std::string Pick(const std::vector<std::string>& reactions);

    engine::Random random_;
};

}  // namespace game
