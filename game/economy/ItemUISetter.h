#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ItemData;

// An on-screen counter of a currency: writes the shown value in the compact form and punches the
// text's scale, outwards when the value grows and inwards when it shrinks. The principal counter
// registers itself in the currency, so that effects know where to fly.
class ItemUISetter : public engine::Component {
public:
    ItemUISetter(ItemData& data, bool principal) : itemData(&data), principalUISetter(principal) {}

    ItemData* itemData;
    bool principalUISetter;
    engine::Handle<engine::RectTransform> iconRect;  ///< where flying coins land
    engine::Handle<engine::Text> valueText;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Writes the value and punches on a change from the one shown before.
    void Show(float value);
    float lastValue() const { return lastValue_; }

private:
    void Punch(float strength);

    engine::EventToken listening_ = 0;
    engine::TweenHandle punch_;
    float lastValue_ = 0.0f;
};

}  // namespace game
