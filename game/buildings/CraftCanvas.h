#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace game {

class BuildingCraftSlotCanvas;
class BuildingElement;

// The craft list: one slot per building. Nothing fills it yet; it keeps its slots and raises
// OnCraftStart when one of them starts a construction.
class CraftCanvas : public engine::Component {
public:
    void AddElement(BuildingElement&) {}
    void Sorting() {}
    // Destroys every slot's object and forgets the slots.
    void Clear();
    void OnElementCraftStart() { OnCraftStart.Invoke(); }

    engine::Event<> OnCraftStart;
    engine::Handle<engine::GameObject> ViewParentTransform;  ///< slots go under it
    engine::Template slotTemplate;
    std::vector<engine::Handle<BuildingCraftSlotCanvas>> _buildingCraftSlotCanvasList;
};

}  // namespace game
