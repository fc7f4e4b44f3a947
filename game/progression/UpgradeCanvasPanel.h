#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace game {

class PanelSelectionButton;

// One page of the upgrade and craft panel. Hidden, it neither shows nor takes the pointer; shown,
// its elements pop in one after another. Needs a CanvasGroup on its object.
class UpgradeCanvasPanel : public engine::Component {
public:
    static constexpr double kPopSeconds = 0.15;
    static constexpr double kPopStagger = 0.06;

    void AwakeByUpgradeCanvas(int index);
    void Hide();
    void Display();
    void ForceSelection();
    bool isShown() const;
    int index() const { return index_; }

    engine::Handle<PanelSelectionButton> selectionButton;
    std::vector<engine::Handle<engine::GameObject>> elementToAnim;
    engine::EaseFunction animCurve;  ///< the pop's curve; out-back when unset

private:
    engine::CanvasGroup* Group() const;

    int index_ = -1;
};

}  // namespace game
