#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/core/WorldBehaviour.h"

namespace game {

class BuildingCraftSlotCanvas;
class BuildingElement;
class BuildingManager;

// The craft list: the world's whole chain of build requests, one slot each, in the order they are
// built, each showing whether it is done, the one to build now, or still ahead. Filled when a world
// begins and emptied when it ends; the slots follow the reserves while they exist.
class CraftCanvas : public WorldBehaviour {
public:
    static constexpr double kRefreshSeconds = 0.25;

    void WorldAwake(World&) override {}
    void WorldBegin(World& world) override;
    void WorldEnd(World&) override { Clear(); }
    void Tick() override;

    void AddElement(BuildingElement&) {}
    void Sorting() {}
    // One slot per request of the chain, under ViewParentTransform, rowHeight apart.
    void ShowRequests(BuildingManager& manager);
    // Redraws every slot for the chain and the reserves as they stand.
    void UpdateData();
    // Destroys every slot's object and forgets the slots.
    void Clear();
    void OnElementCraftStart() { OnCraftStart.Invoke(); }

    engine::Event<> OnCraftStart;
    engine::Handle<engine::GameObject> ViewParentTransform;  ///< slots go under it; this object when unset
    engine::Template slotTemplate;
    float rowHeight = 0.0f;  ///< canvas units from one slot's top to the next; 0 leaves them where made
    std::vector<engine::Handle<BuildingCraftSlotCanvas>> _buildingCraftSlotCanvasList;

private:
    double sinceRefresh_ = 0.0;
};

}  // namespace game
