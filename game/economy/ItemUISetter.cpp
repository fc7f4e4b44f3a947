/*
 * Keeps a counter's text in step with the currency's shown value, not its true balance. Creation
 * writes the current value, since the event reports only later changes, and the subscription lasts
 * while the component is enabled. Each Show compares with the last value to choose the punch.
 */
#include "game/economy/ItemUISetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/economy/ItemData.h"
#include "game/economy/UnitConversion.h"

namespace game {
namespace {

constexpr float kGrowPunch = 0.4f;
constexpr float kShrinkPunch = -0.25f;
constexpr double kPunchDuration = 0.2;
constexpr int kPunchVibrato = 1;
constexpr float kPunchElasticity = 0.1f;

}  // namespace

void ItemUISetter::OnCreate() {
    if (principalUISetter)
        itemData->SetPrincipalSetter(*this);
    Show(itemData->VisualValue());
}

void ItemUISetter::OnEnable() {
    listening_ = itemData->onVisualValueChanged.Subscribe([this](float value) { Show(value); });
}

void ItemUISetter::OnDisable() {
    itemData->onVisualValueChanged.Unsubscribe(listening_);
    listening_ = 0;
}

void ItemUISetter::Show(float value) {
    if (engine::Text* text = valueText.get())
        text->SetText(UnitConversion::ConvertNumber(value));
    if (value > lastValue_) {
        Punch(kGrowPunch);
    } else if (value < lastValue_) {
        Punch(kShrinkPunch);
    }
    // Updated even without a text. It starts at 0, so a positive first value already punches
    // outwards, and an equal value does not punch.
    lastValue_ = value;
}

void ItemUISetter::Punch(float strength) {
    engine::Text* text = valueText.get();
    if (!text)
        return;
    engine::Transform& scaled = text->transform();
    // A punch cut short leaves the text at some in-between scale; resetting to 1 keeps rapid
    // changes from adding up into a lasting distortion.
    punch_.Kill();
    scaled.SetLocalScale(engine::Vec3(1.0f));
    punch_ = scene().tweens().PunchScale(scaled, engine::Vec3(strength), kPunchDuration, kPunchVibrato,
                                         kPunchElasticity);
}

}  // namespace game
