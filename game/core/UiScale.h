#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
}

namespace game {

// How big the interface is drawn: a few steps around the designed size, kept in the preference
// store and applied to every screen canvas (a smaller reference resolution draws it bigger).
class UiScale : public engine::Component, public engine::InstanceSlot<UiScale> {
public:
    static constexpr const char* kPrefsKey = "Hearthold.UiScale";
    static constexpr int kDefaultPercent = 100;
    static constexpr std::array<int, 3> kSteps{90, 100, 115};

    void OnCreate() override;
    void OnDestroy() override;
    // Every canvas exists by now, so each keeps its designed size as its base.
    void OnFirstTick() override;

    int percent() const { return percent_; }
    // Takes the nearest step, stores it and applies it at once.
    void SetPercent(int percent);
    // Applies the current step to canvases made since.
    void Apply();

    engine::Event<int> changed;

private:
    struct Base {
        engine::Handle<engine::Canvas> canvas;
        float scaleFactor = 1.0f;
        engine::Vec2 referenceResolution{0.0f};
    };

    static int NearestStep(int percent);

    int percent_ = kDefaultPercent;
    std::vector<Base> bases_;
};

}  // namespace game
