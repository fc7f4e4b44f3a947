#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ResourceDataInventorySO;

// One cost row of a building's price: an inventory's count against the need, as a bar and "12/40".
class BuildingElementUnitCanvas : public engine::Component {
public:
    static constexpr double kFillSeconds = 0.3;

    void Set(int needCount);
    // The bar glides to count / need; the text changes at once.
    void UpdateVisual();

    int needCount() const { return _needCount; }
    float targetFillAmount() const { return _targetFillAmount; }

    ResourceDataInventorySO* myResourcesDataInventorySo = nullptr;  ///< the count shown; content owns it
    engine::Handle<engine::Image> progressFillBar;
    engine::Handle<engine::Text> unitCountText;

private:
    int _needCount = 0;  ///< [>= 0]
    engine::TweenHandle fillTween_;
    float _currentFillAmount = 0.0f;
    float _targetFillAmount = 0.0f;  ///< count / need; unbounded for a need of 0
};

}  // namespace game
