#pragma once

#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "game/buildings/BuildingPorts.h"
#include "game/core/WorldBehaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The badge on the upgrade button of the screen: how many upgrades can be bought right now. The
// building sites recount it as they are set up, started and completed.
class UIUpgradeCraftTab : public WorldBehaviour,
                          public CraftTabPort,
                          public engine::InstanceSlot<UIUpgradeCraftTab> {
public:
    void OnCreate() override;
    void OnDestroy() override;
    void WorldAwake(World&) override {}
    void WorldBegin(World& world) override;
    void WorldEnd(World&) override {}

    void UpdateVisual() override;
    void ShowRedDot(int count);
    int shownCount() const { return shownCount_; }

    engine::Handle<engine::GameObject> redDot;
    engine::Handle<engine::Text> redDotCount;

private:
    int shownCount_ = 0;
};

}  // namespace game
