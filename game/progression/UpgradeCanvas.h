#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/progression/UpgradePorts.h"

namespace engine {
class GameObject;
}

namespace game {

class UpgradeButton;

// The list of upgrade buttons in the upgrade tab, rebuilt for the tracks of each world.
class UpgradeCanvas : public engine::Component,
                      public UpgradePanelPort,
                      public engine::InstanceSlot<UpgradeCanvas> {
public:
    explicit UpgradeCanvas(engine::Template buttonTemplate) : buttonTemplate_(std::move(buttonTemplate)) {}
    void OnCreate() override;
    void OnDestroy() override;

    void Clear() override;
    void AddElement(UpgradeData& track) override;

    engine::Handle<engine::GameObject> ViewParentTransform;  ///< the container; this object when unset
    float rowHeight = 0.0f;  ///< canvas units from one button's top to the next; 0 leaves them where made
    std::vector<engine::Handle<UpgradeButton>> upgradeButtonLists;

private:
    engine::Template buttonTemplate_;
};

}  // namespace game
