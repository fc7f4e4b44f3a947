#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// A press held on an element for holdSeconds of real time, as a hidden gesture on a touch screen.
// The click that ends such a press is the gesture's, not the element's: ConsumeLongPress tells
// the element's click to stand aside.
class LongPress : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler {
public:
    static constexpr double kHoldSeconds = 1.2;

    double holdSeconds = kHoldSeconds;  ///< [> 0] real seconds
    engine::Event<> OnLongPress;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void Tick() override;
    void OnDisable() override;

    // True once after a press that went long (and fired), so the click it ends does nothing else.
    bool ConsumeLongPress();

private:
    bool pressed_ = false;
    bool fired_ = false;
    double held_ = 0.0;
};

}  // namespace game
