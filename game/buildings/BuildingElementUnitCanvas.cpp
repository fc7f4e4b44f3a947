/*
 * Shows how far one resource has come towards its need, as text and as a bar that fills smoothly.
 * Set stores the need and UpdateVisual reads the count afresh, so UpdateVisual must be called
 * again whenever the inventory changes.
 */
#include "game/buildings/BuildingElementUnitCanvas.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/ResourceDataInventorySO.h"

namespace game {
namespace {

// The bar's fill lives in [0, 1] whatever the ratio behind it.
float BarFill(float ratio) {
    return std::clamp(ratio, 0.0f, 1.0f);
}

}  // namespace

void BuildingElementUnitCanvas::Set(int needCount) {
    _needCount = needCount;
    UpdateVisual();
}

void BuildingElementUnitCanvas::UpdateVisual() {
    // A row without an inventory counts as holding 0. With 12 of 40 the ratio is 0.3, and with 50
    // of 40 it is 1.25: the text then reads 50/40 while the bar stops at 1.
    const int count = myResourcesDataInventorySo ? myResourcesDataInventorySo->GetInventoryCount() : 0;
    // Nothing needed reads as more than enough, whatever is held.
    _targetFillAmount = _needCount > 0 ? static_cast<float>(count) / static_cast<float>(_needCount)
                                       : std::numeric_limits<float>::infinity();
    if (engine::Text* text = unitCountText.get())
        text->SetText(std::to_string(count) + "/" + std::to_string(_needCount));

    // Ends the previous glide before a new one starts from the fill now on screen, so quick
    // updates neither jump nor compete for the bar.
    fillTween_.Kill();
    engine::Image* bar = progressFillBar.get();
    if (!bar)
        return;
    _currentFillAmount = bar->fillAmount;
    const engine::Handle<engine::Image> target(*bar);
    const float end = BarFill(_targetFillAmount);
    fillTween_ = scene()
                     .tweens()
                     .To<float>(
                         _currentFillAmount, end, kFillSeconds,
                         [target](const float& fill) {
                             if (target)
                                 target->fillAmount = fill;
                         },
                         bar)
                     .OnComplete([target, end] {
                         if (target)
                             target->fillAmount = end;
                     });
}

}  // namespace game
