/*
 * Fills one reusable label with a reaction and a colour, then triggers its fade. Popup adds the
 * amount on a second line, SkinPopup shows the reaction alone, and both end in Show. There is a
 * single label, so a new popup overwrites the text of the one before. The style's texts and
 * colours come from JSON laid over built-in defaults.
 */
#include "game/economy/MoneyParticleManager.h"

#include <optional>

#include "engine/anim/Animator.h"
#include "engine/json/JsonColor.h"
#include "engine/json/JsonField.h"
#include "engine/ui/Text.h"
#include "game/economy/UnitConversion.h"

namespace game {
namespace {

// An absent key leaves the colour passed in untouched, which is how the defaults survive.
void ReadColorOr(const engine::JsonField& json, const char* key, engine::Color& color) {
    if (const std::optional<engine::JsonField> member = json.Find(key))
        color = engine::ReadColor(*member);
}

void ReadTextsOr(const engine::JsonField& json, const char* key, std::vector<std::string>& texts) {
    const std::optional<engine::JsonField> member = json.Find(key);
    if (!member)
        return;
    // A list that is present replaces the defaults instead of extending them, so an empty array
    // leaves no reactions at all.
    texts.clear();
    const std::size_t count = member->size();
    for (std::size_t i = 0; i < count; ++i)
        texts.push_back((*member)[i].As<std::string>());
}

}  // namespace

MoneyPopupStyle MoneyPopupStyle::FromJson(const engine::JsonField& json) {
    MoneyPopupStyle style;
    ReadColorOr(json, "positiveColor", style.positiveColor);
    ReadColorOr(json, "negativeColor", style.negativeColor);
    ReadColorOr(json, "skinColor", style.skinColor);
    ReadTextsOr(json, "positiveReactions", style.positiveReactions);
    ReadTextsOr(json, "negativeReactions", style.negativeReactions);
    ReadTextsOr(json, "skinReactions", style.skinReactions);
    return style;
}

void MoneyParticleManager::Popup(int value) {
    // Zero counts as a loss here, taking the negative colour and reactions.
    const bool gain = value > 0;
    std::string text = Pick(gain ? style.positiveReactions : style.negativeReactions);
    text += '\n';
    text += UnitConversion::ConvertNumber(static_cast<float>(value));
    text += '$';
    Show(gain ? style.positiveColor : style.negativeColor, std::move(text));
}

void MoneyParticleManager::SkinPopup() {
    Show(style.skinColor, Pick(style.skinReactions));
}

void MoneyParticleManager::Show(const engine::Color& color, std::string text) {
    if (engine::Text* label = popupText.get()) {
        label->color = color;
        label->SetText(std::move(text));
    }
    // Triggered after the label is filled, so the fade starts on the new text. Label and animator
    // are each optional on their own.
    if (engine::Animator* fade = animator.get())
        fade->SetTrigger(kFadeTrigger);
}

std::string MoneyParticleManager::Pick(const std::vector<std::string>& reactions) {
    // With nothing to draw from, the reaction is blank: Popup's text then begins with its line
    // break, and the amount stays on the second line.
    if (reactions.empty())
        return {};
    return reactions[static_cast<std::size_t>(random_.Range(0, static_cast<int>(reactions.size())))];
}

}  // namespace game
