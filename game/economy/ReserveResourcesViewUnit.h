#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The count display of one reserve: "count/capacity", tinted and flagged when full.
class ReserveResourcesViewUnit : public engine::Component {
public:
    void SetValue(int amount, int capacity);
    void CheckIfFull();

    engine::Handle<engine::Text> resourceAmountText;
    engine::Handle<engine::GameObject> fullGameobjectPanel;
    engine::Handle<engine::Image> panelImage;
    engine::Color notFullColor;
    engine::Color fullColor{1.0f, 0.45f, 0.35f, 1.0f};

    int localAmount = 0;    ///< last count shown
    int localCapacity = 0;  ///< last capacity shown
};

}  // namespace game
