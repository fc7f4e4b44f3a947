#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/observable/ObservableValue.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Text;
}

namespace game {

// A shared number named by a key in the scene's bank of observable values.
struct IntAccessor {
    std::string key;
};

// A text that shows a shared integer through the text's own content as the format ("Coins: {0}")
// and keeps it current, optionally counting to each new value. The value shown is the source's plus
// `offset`.
class IntDataText : public engine::Component {
public:
    enum class DataMode : std::int32_t { Bank = 0, Accessor = 1 };

    void OnCreate() override;
    void OnFirstTick() override { HasStarted = true; }
    void OnDestroy() override;

    // Bind to a value (null unbinds: the text keeps what it shows).
    void SetData(engine::ObservableInt* bank);
    // Bind to the bank value of the accessor's key (none: unbind).
    void SetAccessor(const IntAccessor* accessor);

    void OnValueChanged(int value);
    void UpdateText(int value);

    DataMode mode = DataMode::Bank;
    engine::ObservableInt* data = nullptr;  ///< the bank owns it
    IntAccessor accessor;
    bool animate = false;
    float animateDuration = 0.5f;  ///< seconds of a count [>= 0]
    std::int32_t offset = 0;
    engine::Event<int> onValueChanged;  ///< every value shown, offset included

    engine::Handle<engine::Text> Text;
    std::string Format;
    int CurrentValue = 0;
    engine::TweenHandle Tw;
    bool HasStarted = false;

private:
    void StopListenValue();
    void Listen(engine::ObservableInt& source);

    engine::ObservableInt* listened_ = nullptr;
    std::weak_ptr<const void> listenedLife_;  ///< a value owned elsewhere may go before the text
    engine::EventToken token_ = 0;
};

}  // namespace game
