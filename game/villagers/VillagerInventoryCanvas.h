#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class HorizontalLayoutGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

// The count and capacity floating above a villager, tinted and badged while it is full.
class VillagerInventoryCanvas : public engine::Component {
public:
    static constexpr double kAlertSeconds = 0.3;

    void OnFirstTick() override;

    // --- editor data ------------------------------------------------------------------------
    engine::Handle<engine::Text> collectedResourcesText;
    engine::Handle<engine::Image> resourcesIcon;
    engine::Handle<engine::HorizontalLayoutGroup> resourcesLayout;  ///< the icon's parent group
    engine::Color fullColor{0.9f, 0.35f, 0.25f, 1.0f};
    engine::Color notFullColor{0.2f, 0.2f, 0.2f, 0.8f};
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::GameObject> fullAlertImage;

    void SetFullState(bool state);
    void UpdateUI(int inventoryCount, float capacity);
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }

    bool IsFull() const { return isFull; }

private:
    bool isFull = false;  ///< the state last shown
};

}  // namespace game
