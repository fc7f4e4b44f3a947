#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
}

namespace game {

// One tab of a group: coloured and scaled down while selected. Clicking it selects it again every
// time and tells its group, which unselects the others.
class PanelTab : public engine::Component {
public:
    static constexpr double kColorSeconds = 0.2;
    static constexpr double kScaleSeconds = 0.25;

    void OnFirstTick() override;

    // The tab's click.
    void OnTabClickInput();
    void SetSelected();
    void SetUnselected();
    bool isSelected() const { return selected_; }

    bool selectedInAwake = false;
    engine::Handle<engine::Image> buttonImage;
    engine::Color selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color unselectedColor{0.7f, 0.7f, 0.7f, 1.0f};
    bool colorFadeTransition = true;
    engine::Handle<engine::GameObject> _gameObjectToAnimate;
    float activeScaleFactor = 0.85f;
    engine::Event<> OnSelected;
    engine::Event<> OnUnselected;

    engine::Event<PanelTab&> OnTabClick;

private:
    void Show(const engine::Color& color, float scale);

    bool selected_ = false;
    engine::TweenHandle colorTween_;
    engine::TweenHandle scaleTween_;
};

}  // namespace game
