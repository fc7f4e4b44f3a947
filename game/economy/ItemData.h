#pragma once

#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/observable/ObservableValue.h"

namespace game {

class ItemUISetter;

// A currency: its true amount is the observable Value (texts and buttons bind to it), beside the
// amount the counter shows, which effects let lag behind and catch up.
class ItemData : public engine::ObservableInt {
public:
    ItemData() = default;
    // The value starts at the default until a world's balance is loaded.
    ItemData(int defaultAmount, std::string iconName, int saveID)
        : engine::ObservableInt(defaultAmount),
          defaultValue(defaultAmount),
          icon(std::move(iconName)),
          _saveID(saveID) {}

    int defaultValue = 0;
    std::string icon;  ///< sprite name
    int _saveID = 0;

    int Value() const { return value(); }
    // Raises the change event only when the value differs.
    void SetValue(int amount) { Set(amount); }
    int DefaultValue() const { return defaultValue; }
    int SaveID() const { return _saveID; }

    float VisualValue() const { return visualValue_; }
    // Always raises onVisualValueChanged, even with the value already shown.
    void SetVisualValue(float shown);

    // The main on-screen counter: flying coins head for its icon. Null when none registered, or
    // once it is destroyed.
    game::ItemUISetter* ItemUISetter() const { return itemUISetter_.get(); }
    void SetPrincipalSetter(game::ItemUISetter& setter);

    engine::Event<float> onVisualValueChanged;  ///< receives the new shown value

private:
    float visualValue_ = 0.0f;
    engine::Handle<game::ItemUISetter> itemUISetter_;
};

}  // namespace game
