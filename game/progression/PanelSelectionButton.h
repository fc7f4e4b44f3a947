#pragma once

#include "engine/core/Component.h"

namespace game {

// The control that picks one page of the panel: it grows a little while its page is shown.
class PanelSelectionButton : public engine::Component {
public:
    static constexpr float kSelectedScale = 1.1f;
    static constexpr double kScaleSeconds = 0.2;

    void OnClick() { Select(); }
    void Select();
    void Deselect();
    bool isSelected() const { return selected_; }
    int pageIndex = -1;  ///< the page it belongs to, told by the page

private:
    void ScaleTo(float scale);

    bool selected_ = false;
};

}  // namespace game
